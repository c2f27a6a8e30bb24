// Posable people: a side-view skeleton (hips, spine, neck, head, two arms of
// two segments, two legs of two segments with feet) drawn with shaded round
// limbs. A pose is a row of joint angles; a look is the clothes, build and
// colours. The same pose table drawn with another look gives a worshipper.
#pragma once

#include "sprites/raster.h"

// Side: a profile the way the figure faces; Turned: a profile looking back
// over the shoulder; Front: both eyes (the head turned towards us); Away:
// the head turned from us, the ear and the back of the head seen; Closed:
// eyes shut.
enum class Face { Side, Front, Back, Closed, Turned, Away };
enum class Headwear { None, Kufi, Turban, Hood };

// Angles in degrees. Limbs: 0 points straight down, +90 forwards
// (the way the figure faces), -90 backwards, 180 up.
struct Pose {
    float lean = 0;  // spine from upright; +90 bowed level, more is head-down
    float head = 0;  // the head's extra tilt forwards
    float far_thigh = 0, far_shin = 0, near_thigh = 0, near_shin = 0;
    float far_upper = 0, far_fore = 0, near_upper = 0, near_fore = 0;
    Face face = Face::Side;
    bool open_hands = false;  // palms shown, for takbir and supplication
    bool raise_finger = false;  // index finger of the near hand raised
    float reach = 1.0f;  // the upper arms' length as seen: less when the elbows go out to the side
};

struct Look {
    pal::Ramp top = pal::kBlue;    // tunic or robe
    pal::Ramp legs = pal::kCream;  // trousers
    pal::Ramp shoes = pal::kBrown;
    bool barefoot = false;         // at prayer, on the carpet: no shoes
    float skin = 0.6f;             // position along the skin ramp
    Headwear hat = Headwear::Kufi;
    pal::Ramp hat_colour = pal::kGreen;
    pal::Ramp hat_band{0, 0};      // a kufi's embroidered band; none when empty
    pal::Ramp hair = pal::kBrown;
    bool beard = false;
    pal::Ramp beard_colour = pal::kInk;
    bool long_robe = false;
    u8 belt = 0;        // a sash colour, 0 for none
    bool mask = false;  // a band over the eyes (the thief)
    float height = 1.0f;
    float girth = 1.0f;
    bool ghost = false;  // lighter, rimmed with gold light: the hero lifted up
    bool flat = false;   // flat shading with little dither: reads better small
};

enum class Anchor { Hips, Toes };

// Draws the figure facing right (facing = 1) or left (-1), outlined, with
// its lowest pixel on the bottom row. `handle_x` receives the anchor column.
Canvas DrawFigure(const Pose& pose, const Look& look, int facing, Anchor anchor, int* handle_x);

// A pose between two others (t from 0 to 1), for in-between frames.
Pose Blend(const Pose& a, const Pose& b, float t);
// A walking pose at phase 0..1 of the stride cycle.
Pose WalkPose(float phase, float stride);
