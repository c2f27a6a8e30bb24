// The hero and the three worshipper looks, drawn from one pose table, plus
// the thief (a figure too) and the hero's head for the lives row.
#include <cmath>
#include <string>

#include "sprites/figure.h"
#include "sprites/frames.h"

namespace {

// ---- Looks ------------------------------------------------------------

Look HeroLook() {
    Look l;
    l.top = pal::kBlue;
    l.legs = pal::kCream;
    l.shoes = pal::kBrown;
    l.skin = 0.62f;
    l.hat = Headwear::Kufi;
    l.hat_colour = pal::kCream;  // a white cap with a green band: never green hair
    l.hat_band = pal::kGreen;
    l.hair = pal::kBrown;
    l.belt = pal::kGold.At(3);
    l.flat = true;
    return l;
}

// Worshipper 1: a tall man in a white robe and cap, with a black beard.
Look WorshipperLook1() {
    Look l;
    l.top = pal::kCream;
    l.legs = pal::kCream;
    l.shoes = pal::kBrown;
    l.skin = 0.25f;
    l.hat = Headwear::Kufi;
    l.hat_colour = pal::kCream;
    l.hair = pal::kInk;
    l.beard = true;
    l.beard_colour = pal::kInk;
    l.long_robe = true;
    l.height = 1.08f;
    l.barefoot = true;  // seen only in the mosque
    return l;
}

// Worshipper 2: a broad elder in a green robe and white turban, grey beard.
Look WorshipperLook2() {
    Look l;
    l.top = pal::kGreen;
    l.legs = pal::kCream;
    l.shoes = pal::kBrown;
    l.skin = 0.5f;
    l.hat = Headwear::Turban;
    l.hat_colour = pal::kCream;
    l.hair = pal::kGrey;
    l.beard = true;
    l.beard_colour = pal::kGrey;
    l.long_robe = true;
    l.girth = 1.3f;
    l.barefoot = true;  // seen only in the mosque
    return l;
}

// Worshipper 3: a young man in an orange tunic with a red-banded cap (no
// purple, which is the thief's).
Look WorshipperLook3() {
    Look l;
    l.top = pal::kOrange;
    l.legs = pal::kBrown;
    l.shoes = pal::kInk;
    l.skin = 0.85f;
    l.hat = Headwear::Kufi;
    l.hat_colour = pal::kCream;
    l.hat_band = pal::kRed;
    l.hair = pal::kInk;
    l.belt = pal::kCream.At(3);
    l.height = 0.94f;
    l.barefoot = true;  // seen only in the mosque
    return l;
}

Look ThiefLook() {
    Look l;
    l.top = pal::kPurple;
    l.legs = pal::kGrey;
    l.shoes = pal::kInk;
    l.skin = 0.45f;
    l.hat = Headwear::Hood;
    l.mask = true;
    l.belt = pal::kRed.At(2);
    l.height = 1.05f;
    l.girth = 1.1f;
    return l;
}

// ---- Poses (drawn facing right; angles as in figure.h) ----------------
//                       lean head  far thigh/shin  near thigh/shin  far upper/fore  near upper/fore
constexpr Pose kStand{0, 0, -3, -3, 3, 3, -6, 2, 6, 14};

// The salat. The worshippers face the qibla, which is to the left, so these
// are drawn facing left. Which frame shows which pose:
//    0 takbir: open hands raised beside the ears, palms to the qibla
//    1 qiyam: standing, right hand over left on the chest
//    2 going down into the bow, halfway
//    3 ruku: bowed, back level, hands on the knees
//    4 i'tidal: upright again after the bow, arms at the sides
//    5 going down from standing: knees bending, hands forwards
//    6 kneeling upright
//    7 kneeling, leaning forwards with the hands to the floor
//    8 sujud: prostration, forehead, hands, knees and toes on the floor
//    9 standing upright, arms at the sides (the stand-up ends here)
//   10 coming up from the prostration, hands still on the floor
//   11 jalsa: sitting on the heels between the two prostrations
//   12 tashahhud: sitting, the index finger raised
//   13 rising from the floor: one knee up, hands on it
//   14 half risen, hands on the knees
//   15 rising from the bow, halfway
//   16 qiyam of the second rak'ah: standing, hands folded
//   17 lowering into the prostration, forehead nearly down
//   18 sitting (the sitting of the salat), hands on the thighs
//   19-22 rising from sitting to standing, in order
//   66 (template 31) sitting, head turned right: the first salaam. Facing
//      left, his right shoulder is the far one, so the face turns away
//      from us into the picture.
//   67 (template 32) sitting, head turned left, towards us: the second
//      salaam
//  190 (template 33) sitting with the hands raised in supplication
struct SalatFrame {
    int frame;
    Pose pose;
    const char* label;
};

constexpr Pose Sitting(float lean, float head, float upper, float fore) {
    return {lean, head, 84, -92, 80, -92, upper - 5, fore - 5, upper, fore};
}

const SalatFrame kSalat[] = {
    // The elbows out to the sides (so the upper arms look short), the
    // forearms upright: the open hands stand at the ears, fingers up, the
    // far one showing behind the head, the face clear.
    {0, {0, 0, -2, -2, 2, 2, -100, 190, -90, 175, Face::Side, true, false, 0.5f}, "salat: takbir"},
    {1, {0, 6, -2, -2, 2, 2, 8, 100, 14, 104}, "salat: qiyam, hands folded"},
    {2, {45, 8, -8, -4, -6, -2, 15, 10, 22, 14}, "salat: going into the bow"},
    {3, {86, 4, -14, -4, -12, -2, -40, -30, -34, -26}, "salat: ruku"},
    {4, {0, -4, -2, -2, 2, 2, -4, 2, 4, 8}, "salat: i'tidal"},
    {5, {22, 8, 62, -28, 70, -24, 30, 50, 38, 58}, "salat: going down"},
    {6, {4, 6, 4, -92, 8, -92, 4, 20, 10, 26}, "salat: kneeling"},
    {7, {62, 10, 8, -92, 12, -92, 50, 30, 58, 36}, "salat: hands to the floor"},
    // Compact, the hips the highest point: in a row of them, 11 px apart,
    // each back shows as its own hump.
    {8, {124, -24, 0, -64, 4, -62, 16, 90, 22, 94}, "salat: sujud"},
    {9, {0, 0, -2, -2, 2, 2, -4, 0, 3, 6}, "salat: standing"},
    {10, {58, -14, 10, -92, 14, -92, 38, 20, 44, 24}, "salat: up from sujud"},
    {11, Sitting(0, 4, 12, 78), "salat: jalsa"},
    {12, {0, 4, 84, -92, 80, -92, 7, 73, 12, 68, Face::Side, false, true}, "salat: tashahhud"},
    {13, {24, 4, 6, -92, 84, 0, 20, 50, 40, 64}, "salat: one knee up"},
    {14, {36, 6, 50, -14, 54, -12, 30, 8, 36, 12}, "salat: half risen"},
    {15, {40, 4, -6, -3, -4, -1, 20, 20, 26, 24}, "salat: rising from the bow"},
    {16, {0, 10, -2, -2, 2, 2, 8, 100, 14, 104}, "salat: qiyam of the second rak'ah, hands folded"},
    {17, {82, 20, 12, -92, 16, -92, 52, 12, 58, 14}, "salat: lowering to sujud"},
    {18, Sitting(0, 8, 10, 80), "salat: sitting"},
    {19, Sitting(28, 6, 50, 40), "stand-up: leaning forwards"},
    {20, {24, 4, 6, -92, 84, 0, 24, 56, 40, 64}, "stand-up: one knee up"},
    {21, {30, 4, 40, -12, 46, -10, 28, 10, 34, 14}, "stand-up: crouching"},
    {22, {10, 2, 10, -2, 12, 0, 6, 8, 10, 12}, "stand-up: nearly up"},
};

constexpr Pose kSalaamRight = {0, 4, 84, -92, 80, -92, 5, 75, 10, 80, Face::Away};
constexpr Pose kSalaamLeft = {0, 4, 84, -92, 80, -92, 5, 75, 10, 80, Face::Front};
constexpr Pose kSupplication = {0, 10, 84, -92, 80, -92, 20, 140, 26, 146, Face::Closed, true};

// The jump, facing right (the left-facing frames are the same poses
// mirrored): 120 crouch and falling, 121 deepest crouch with the arms swung
// back, 122 springing, 123 pushing off, 124 stretching, 125 stretched rising
// with the near fist forwards and up, clear of the face.
const Pose kJump[6] = {
    {14, 0, 50, -20, 58, -28, 40, 96, 50, 104},
    {26, 6, 74, -34, 80, -38, -40, -24, -34, -20},
    {20, 2, 42, -20, 48, -22, 20, 44, 28, 50},
    {10, -4, 18, -10, 24, -8, -60, -30, 100, 120},
    {5, -6, 2, -6, 8, -2, -110, -140, 120, 104},
    {2, -8, -6, -16, 10, 0, -140, -165, 136, 112},
};

// Falling: arms up, legs apart.
constexpr Pose kFall{4, -6, 18, -8, -16, -32, 128, 168, 150, 122, Face::Front};
// The hero lifted up after a lost life: eyes closed, hands raised open
// before him as in a supplication, his feet hanging loose.
constexpr Pose kFloat{0, -8, -4, -14, 4, -8, 20, 140, 26, 146, Face::Closed, true};

Frame Figure(const Pose& pose, const Look& look, int facing, Anchor anchor, const std::string& label) {
    int handle = 0;
    const Canvas pic = DrawFigure(pose, look, facing, anchor, &handle);
    return Trimmed(pic, handle, label);
}

// The template block 0..33 (and the salat frames 66, 67, 190 it stands in
// for) drawn in one look; `shift` is 0 for the hero.
void DrawTemplate(FrameTable& t, const Look& look, int shift, const std::string& who) {
    const auto put = [&](int frame, Frame f) { t[static_cast<size_t>(frame + shift)] = std::move(f); };
    // Everyone prays barefoot (the hero too: he takes his shoes off at the
    // book).
    Look prayer = look;
    prayer.barefoot = true;
    for (const SalatFrame& s : kSalat) put(s.frame, Figure(s.pose, prayer, -1, Anchor::Toes, who + s.label));
    put(23, Figure(kStand, look, 1, Anchor::Hips, who + "standing, facing right"));
    put(24, Figure(kStand, look, -1, Anchor::Hips, who + "standing, facing left"));
    put(25, Figure(WalkPose(0.25f, 26), look, 1, Anchor::Hips, who + "walking right, step 1"));
    put(27, Figure(WalkPose(0.75f, 26), look, 1, Anchor::Hips, who + "walking right, step 2"));
    put(26, Figure(WalkPose(0.25f, 26), look, -1, Anchor::Hips, who + "walking left, step 1"));
    put(28, Figure(WalkPose(0.75f, 26), look, -1, Anchor::Hips, who + "walking left, step 2"));
    put(29, Figure(kFall, look, -1, Anchor::Hips, who + "falling, facing left"));
    put(30, Figure(kFall, look, 1, Anchor::Hips, who + "falling, facing right"));
    const Frame right = Figure(kSalaamRight, prayer, -1, Anchor::Toes, who + "salaam to the right");
    const Frame left = Figure(kSalaamLeft, prayer, -1, Anchor::Toes, who + "salaam to the left");
    const Frame dua = Figure(kSupplication, prayer, -1, Anchor::Toes, who + "supplication after the salaam");
    if (shift == 0) {
        put(31, Frame{right.pic, right.handle_x, "template of 66 for the worshippers"});
        put(32, Frame{left.pic, left.handle_x, "template of 67 for the worshippers"});
        put(33, Frame{dua.pic, dua.handle_x, "template of 190 for the worshippers"});
        put(66, right);
        put(67, left);
        put(190, dua);
    } else {
        put(31, right);
        put(32, left);
        put(33, dua);
    }
}

Frame LifeHead() {
    Canvas c(8, 8);
    ShadeEllipse(c, 3.5f, 4.2f, 3.3f, 3.3f, pal::kSkin, 0.3f, 0.95f);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 3.5f, dy = static_cast<float>(y) + 0.5f - 4.2f;
            if (dx * dx + dy * dy <= 12.5f && dy < -1.0f) c.Set(x, y, DitherShade(pal::kGreen, 0.9f - 0.1f * dy, x, y));
        }
    c.Set(5, 4, pal::kInk.At(0));
    c.Set(4, 6, pal::kRed.At(1));
    OutlinePass(c, pal::kInk.At(0));
    // Keep it 8 wide: the outline may not grow past the canvas.
    return LeftAnchored(c, "life head and quiz token");
}

}  // namespace

void DrawHeroFrames(FrameTable& t) {
    DrawTemplate(t, HeroLook(), 0, "hero ");
    DrawTemplate(t, WorshipperLook1(), 327, "worshipper 1 ");
    DrawTemplate(t, WorshipperLook2(), 361, "worshipper 2 ");
    DrawTemplate(t, WorshipperLook3(), 395, "worshipper 3 ");

    const Look hero = HeroLook();
    for (int i = 0; i < 6; ++i) {
        t[static_cast<size_t>(120 + i)] = Figure(kJump[i], hero, 1, Anchor::Hips, "hero jump right " + std::to_string(i));
        t[static_cast<size_t>(113 + i)] = Figure(kJump[i], hero, -1, Anchor::Hips, "hero jump left " + std::to_string(i));
    }
    Look ghost = hero;
    ghost.ghost = true;
    {
        // Small twinkles below and beside him show the float upwards.
        int handle = 0;
        Canvas body = DrawFigure(kFloat, ghost, 1, Anchor::Hips, &handle);
        Canvas pic(body.width, body.height + 7);
        Blit(pic, body, 0, 0);
        const auto twinkle = [&pic](int x, int y, u8 colour) {
            pic.Set(x, y, pal::kTextWhite);
            for (const int d : {-1, 1}) pic.Set(x + d, y, colour), pic.Set(x, y + d, colour);
        };
        twinkle(handle - 4, body.height + 2, pal::kGold.At(4));
        twinkle(handle + 3, body.height + 5, pal::kGold.At(3));
        twinkle(handle + 7, body.height - 14, pal::kGold.At(4));
        t[40] = Trimmed(pic, handle, "hero lifted up after a lost life, hands raised");
    }
    t[305] = LifeHead();

    const Look thief = ThiefLook();
    Pose stand = kStand;
    stand.lean = 10;
    t[86] = Figure(stand, thief, -1, Anchor::Hips, "thief standing, facing left");
    t[97] = Figure(stand, thief, 1, Anchor::Hips, "thief standing, facing right");
    for (int i = 0; i < 10; ++i) {
        Pose p = WalkPose(static_cast<float>(i) / 10.0f, 30);
        p.lean = 14;
        t[static_cast<size_t>(87 + i)] = Figure(p, thief, -1, Anchor::Hips, "thief walking left " + std::to_string(i));
        t[static_cast<size_t>(98 + i)] = Figure(p, thief, 1, Anchor::Hips, "thief walking right " + std::to_string(i));
    }
}
