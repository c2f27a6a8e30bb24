/*
 * Draws a jointed human figure as a sprite from a pose of limb angles and a look of clothing,
 * colours and build. DrawFigure turns the pose into joint positions once, then paints limbs, body
 * and head from back to front, so later shapes cover earlier ones. Paired joints use index 0 for
 * the far side and 1 for the near side throughout. The dither band is state outside the canvas,
 * set before painting and put back afterwards. Blend and WalkPose draw nothing; they only make
 * poses that can be passed to DrawFigure.
 */
#include "sprites/figure.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 64;

float Rad(float degrees) { return degrees * kPi / 180.0f; }

Point Add(Point p, Point d, float len) { return {p.x + d.x * len, p.y + d.y * len}; }

// Measurements of one figure in pixels. Here f is a multiplier for x, so it has to be 1 (towards
// larger x) or -1; another value would stretch the limbs sideways.
struct Body {
    int f;  // facing
    float thigh, shin, torso, head_r, upper, fore, leg_r, arm_r, torso_r;
    // Limb angles are measured from straight down, since y grows downwards: 0 gives (0, 1), and 90
    // gives (f, 0), level and forwards. Negative angles swing backwards.
    Point Dir(float limb) const { return {static_cast<float>(f) * std::sin(Rad(limb)), std::cos(Rad(limb))}; }
    // The same idea measured from straight up, for torso and head: 0 gives (0, -1), and a positive
    // lean tips forwards.
    Point Up(float lean) const { return {static_cast<float>(f) * std::sin(Rad(lean)), -std::cos(Rad(lean))}; }
};

struct Joints {
    Point hip, neck, shoulder, head;
    Point knee[2], ankle[2], toe[2];
    Point elbow[2], hand[2];
};

// Walks outwards from a fixed hip at (32, 36), each joint starting from the one before it. Limb
// angles are absolute, so turning a thigh moves the shin without rotating it. Only the head's
// angle is relative, as it is added to the lean.
Joints Place(const Pose& p, const Body& b) {
    Joints j;
    j.hip = {kSize / 2.0f, kSize / 2.0f + 4};
    const Point up = b.Up(p.lean);
    j.neck = Add(j.hip, up, b.torso);
    j.shoulder = Add(j.hip, up, b.torso - 1.2f);
    j.head = Add(j.neck, b.Up(p.lean + p.head), b.head_r * 0.95f);
    const float thigh[2] = {p.far_thigh, p.near_thigh}, shin[2] = {p.far_shin, p.near_shin};
    const float upper[2] = {p.far_upper, p.near_upper}, fore[2] = {p.far_fore, p.near_fore};
    for (int i = 0; i < 2; ++i) {
        // The hips sit 0.7 forwards for the near leg and 0.7 back for the far one, so that the
        // legs don't coincide when their angles match. DrawLeg repeats this offset and must change
        // with it, or the drawn thigh would no longer start where the knee was measured from.
        const Point hip = {j.hip.x + static_cast<float>(b.f) * (i ? 0.7f : -0.7f), j.hip.y};
        j.knee[i] = Add(hip, b.Dir(thigh[i]), b.thigh);
        j.ankle[i] = Add(j.knee[i], b.Dir(shin[i]), b.shin);
        // Feet point forwards off the shin, or trail it when the shin lies
        // along the floor (kneeling and sitting).
        const float foot = std::fabs(shin[i]) > 60 ? shin[i] : shin[i] + 90;
        // Foot length follows the thigh: at height 1 the thigh is 5.2, giving 2.6 * 5.2 / 5.5,
        // about 2.46 pixels.
        j.toe[i] = Add(j.ankle[i], b.Dir(foot), 2.6f * b.thigh / 5.5f);
        // DrawArm recomputes this shifted shoulder, so both places need the same numbers.
        const Point shoulder = {j.shoulder.x - static_cast<float>(b.f) * (i ? -0.3f : 0.9f), j.shoulder.y};
        // Reach stretches or shortens the upper arm only; the forearm keeps its length.
        j.elbow[i] = Add(shoulder, b.Dir(upper[i]), b.upper * p.reach);
        j.hand[i] = Add(j.elbow[i], b.Dir(fore[i]), b.fore);
    }
    return j;
}

// The range lo to hi is the shading span for this leg. DrawFigure passes a darker span for the far
// leg, which sets it apart from the near one.
void DrawLeg(Canvas& c, const Joints& j, const Body& b, const Look& look, int i, float lo, float hi) {
    const Point hip = {j.hip.x + static_cast<float>(b.f) * (i ? 0.7f : -0.7f), j.hip.y};
    ShadedCapsule(c, hip, j.knee[i], b.leg_r, look.legs, lo, hi);
    ShadedCapsule(c, j.knee[i], j.ankle[i], b.leg_r * 0.9f, look.legs, lo, hi);
    if (look.barefoot) {
        // A bare foot: skin, a little slimmer than a shoe, lit like the face.
        const float skin_lo = look.skin - 0.3f + lo * 0.3f, skin_hi = look.skin - 0.05f + hi * 0.25f;
        ShadedCapsule(c, j.ankle[i], j.toe[i], b.leg_r * 0.6f, pal::kSkin, skin_lo, skin_hi);
    } else {
        ShadedCapsule(c, j.ankle[i], j.toe[i], b.leg_r * 0.75f, look.shoes, lo, hi);
    }
}

void DrawArm(Canvas& c, const Joints& j, const Body& b, const Look& look, int i, float lo, float hi,
             const Pose& p) {
    const Point shoulder = {j.shoulder.x - static_cast<float>(b.f) * (i ? -0.3f : 0.9f), j.shoulder.y};
    ShadedCapsule(c, shoulder, j.elbow[i], b.arm_r * 1.1f, look.top, lo, hi);
    ShadedCapsule(c, j.elbow[i], j.hand[i], b.arm_r, look.top, lo, hi);
    if (p.open_hands) {
        // An open hand held up: the palm taller than wide, fingers upwards.
        ShadeEllipse(c, j.hand[i].x, j.hand[i].y - 2.5f, 1.3f, 2.3f, pal::kSkin, look.skin - 0.25f, look.skin + 0.25f);
    } else {
        ShadeEllipse(c, j.hand[i].x, j.hand[i].y, 1.4f, 1.4f, pal::kSkin, look.skin - 0.25f, look.skin + 0.2f);
    }
    // Only the near hand (index 1) raises a finger: a line three pixels up that ends one pixel
    // forwards.
    if (p.raise_finger && i == 1) Line(c, static_cast<int>(j.hand[i].x), static_cast<int>(j.hand[i].y),
                                       static_cast<int>(j.hand[i].x + static_cast<float>(b.f)),
                                       static_cast<int>(j.hand[i].y - 3), pal::kSkin.At(4));
}

void DrawBody(Canvas& c, const Joints& j, const Body& b, const Look& look) {
    const Point up = {j.neck.x - j.hip.x, j.neck.y - j.hip.y};
    const float len = std::sqrt(up.x * up.x + up.y * up.y);
    // A vector square to the torso with length torso_r, so adding and subtracting it gives the two
    // flanks at any lean. Dividing by len needs hip and neck apart, which holds while the look's
    // height is not zero.
    const Point side = {-up.y / len * b.torso_r, up.x / len * b.torso_r};
    std::vector<Point> cloth = {{j.hip.x + side.x, j.hip.y + side.y}, {j.hip.x - side.x, j.hip.y - side.y},
                                {j.shoulder.x + side.x * 0.8f, j.shoulder.y + side.y * 0.8f},
                                {j.shoulder.x - side.x * 0.8f, j.shoulder.y - side.y * 0.8f}};
    // The skirt of the tunic reaches half down the thighs; a robe reaches
    // most of the way down the shins.
    for (int i = 0; i < 2; ++i) {
        if (look.long_robe) {
            cloth.push_back(j.knee[i]);
            cloth.push_back({j.knee[i].x + (j.ankle[i].x - j.knee[i].x) * 0.7f,
                             j.knee[i].y + (j.ankle[i].y - j.knee[i].y) * 0.7f});
        } else {
            cloth.push_back({j.hip.x + (j.knee[i].x - j.hip.x) * 0.6f, j.hip.y + (j.knee[i].y - j.hip.y) * 0.6f});
        }
    }
    ShadedHull(c, cloth, look.top, 0.25f, 0.95f);
    ShadedCapsule(c, j.hip, j.shoulder, b.torso_r, look.top, 0.3f, 1.0f);
    // The belt value is both switch and colour, so colour 0 means no sash.
    if (look.belt) {
        // A sash: a band two pixels wide across the waist.
        const Point along = {up.x / len, up.y / len};
        // Three lines are drawn, at 1.4, 1.9 and 2.4 along the torso from the hip. Steps of half a
        // pixel keep a tilted band from showing gaps.
        for (float o = 1.4f; o <= 2.6f; o += 0.5f) {
            const Point mid = Add(j.hip, along, o);
            const Point a = {mid.x + side.x * 1.05f, mid.y + side.y * 1.05f};
            const Point e = {mid.x - side.x * 1.05f, mid.y - side.y * 1.05f};
            Line(c, static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                 static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)), look.belt);
        }
    }
}

void DrawHead(Canvas& c, const Joints& j, const Body& b, const Look& look, const Pose& p) {
    const float r = b.head_r;
    const float tilt = p.lean + p.head;
    const Point up = b.Up(tilt);
    // Square to up, pointing out of the face; with no tilt it is (f, 0). Hair, hat and features
    // are all placed by up and fwd, so they turn with the head together.
    Point fwd = {static_cast<float>(b.f) * std::cos(Rad(tilt)), std::sin(Rad(tilt))};
    // Looking back over the shoulder: the face is drawn the other way round.
    if (p.face == Face::Turned) fwd = {-fwd.x, -fwd.y};
    ShadedCapsule(c, j.neck, Add(j.neck, up, 1.5f), 1.6f, pal::kSkin, look.skin - 0.3f, look.skin);
    ShadeEllipse(c, j.head.x, j.head.y, r, r, pal::kSkin, look.skin - 0.35f, look.skin + 0.35f);
    // Three pixels of margin leave room for headwear, which reaches up to 1.2 beyond the head's
    // radius.
    const int x0 = static_cast<int>(j.head.x - r - 3), x1 = static_cast<int>(j.head.x + r + 3);
    const int y0 = static_cast<int>(j.head.y - r - 3), y1 = static_cast<int>(j.head.y + r + 3);
    // A larger shift leaves less hair, because hair needs along_fwd below -r * shift. With r at
    // 4.9, Front gives -4.41, a thin strip at the rear, Side gives about -1.7, and Away gives
    // about 2.2, well past the middle.
    const float facing_shift = p.face == Face::Back ? -0.1f
                               : p.face == Face::Front ? 0.9f
                               : p.face == Face::Away ? -0.45f
                                                      : 0.35f;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - j.head.x, dy = static_cast<float>(y) + 0.5f - j.head.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float along_up = dx * up.x + dy * up.y, along_fwd = dx * fwd.x + dy * fwd.y;
            // Light comes from the upper left. As (0.6, 0.8) has length 1, the value runs from 0
            // to 1 within r + 1 of the centre.
            const float light = 0.5f + 0.5f * (-0.6f * dx - 0.8f * dy) / (r + 1);
            // Hair at the back of the head (all of it when turned away).
            if (d <= r && along_fwd < -r * facing_shift && along_up > -r * 0.5f && look.hat != Headwear::Hood)
                c.Set(x, y, DitherShade(look.hair, 0.1f + 0.5f * light, x, y));
            if (look.beard && d <= r + 0.5f && along_up < -r * 0.4f && along_fwd > -r * 0.3f)
                c.Set(x, y, DitherShade(look.beard_colour, 0.2f + 0.7f * light, x, y));
            switch (look.hat) {
                case Headwear::Kufi:
                    // A round cap down to the brow; its band sits level
                    // along the bottom edge.
                    if (d <= r + 0.6f && along_up > r * 0.3f) {
                        // With r at 4.9 the band fills heights from about 1.5 to 3.0 above the
                        // centre. An empty band ramp leaves the cap in one colour.
                        const bool band = look.hat_band.count > 0 && along_up < r * 0.62f;
                        c.Set(x, y, band ? DitherShade(look.hat_band, 0.35f + 0.5f * light, x, y)
                                         : DitherShade(look.hat_colour, 0.45f + 0.55f * light, x, y));
                    }
                    break;
                case Headwear::Turban:
                    // The lower edge drops behind the middle of the head, from 0.32 r to 0.02 r,
                    // so the cloth sits lower at the back.
                    if (d <= r + 1.0f && along_up > r * 0.32f - (along_fwd < 0 ? r * 0.3f : 0)) {
                        // One slanted stripe in every four units is darker, which suggests wound
                        // cloth.
                        const bool fold = (static_cast<int>(std::floor(along_up - along_fwd * 0.5f)) & 3) == 0;
                        c.Set(x, y, DitherShade(look.hat_colour, (fold ? 0.1f : 0.35f) + 0.6f * light, x, y));
                    }
                    break;
                case Headwear::Hood:
                    // Covers crown and back but leaves the face open. It takes the colour of the
                    // top, and the hair test above skips hooded heads.
                    if (d <= r + 1.2f && (along_up > r * 0.15f || along_fwd < -r * 0.1f))
                        c.Set(x, y, DitherShade(look.top, 0.15f + 0.6f * light, x, y));
                    break;
                case Headwear::None:
                    break;
            }
        }
    }
    // The face: eyes, nose and mouth where the head points.
    const u8 eye = pal::kInk.At(0);
    // Places a feature in the head's own axes: fx forwards from the centre, fy downwards, hence
    // the minus on up. For an upright head facing right, put(2, 1) lands two pixels right and one
    // below the centre.
    const auto put = [&](float fx, float fy, u8 colour) {
        c.Set(static_cast<int>(std::floor(j.head.x + fwd.x * fx - up.x * fy)),
              static_cast<int>(std::floor(j.head.y + fwd.y * fx - up.y * fy)), colour);
    };
    // The mask goes on before the features, so the eye whites drawn next stay on top of it.
    if (look.mask && p.face != Face::Back) {
        for (float s = -r; s <= r; s += 0.5f) put(s, r * 0.05f, pal::kInk.At(0)), put(s, -r * 0.18f, pal::kInk.At(0));
    }
    switch (p.face) {
        case Face::Side:
        case Face::Turned:
            if (look.mask) {
                put(r * 0.5f, -0.1f, pal::kTextWhite);
                put(r * 0.5f, r * 0.15f, pal::kTextWhite);
            } else {
                // A profile: the eye white behind a dark pupil, the nose
                // standing out past the cheek, a dark mouth under it.
                put(r * 0.62f, r * 0.05f, eye);
                put(r * 0.25f, r * 0.05f, pal::kTextWhite);
                put(r + 0.4f, r * 0.3f, pal::kSkin.At(4));
                put(r * 0.62f, r * 0.62f, pal::kRed.At(0));
            }
            break;
        case Face::Front:
            put(r * 0.95f, 0, eye);
            put(r * 0.1f, 0, eye);
            put(r * 0.95f, r * 0.2f, eye);
            put(r * 0.1f, r * 0.2f, eye);
            put(r * 0.55f, r * 0.6f, pal::kSkin.At(1));
            break;
        case Face::Closed:
            put(r * 0.4f, r * 0.15f, eye);
            put(r * 0.65f, r * 0.15f, eye);
            put(r * 0.6f, r * 0.55f, pal::kSkin.At(1));
            break;
        case Face::Away:
            // Only the cheek's edge and the ear: the face looks into the
            // picture, over the far shoulder.
            put(r * 0.2f, r * 0.05f, pal::kSkin.At(3));
            put(r * 0.2f, r * 0.3f, pal::kSkin.At(3));
            put(r * 0.4f, r * 0.2f, pal::kSkin.At(1));
            break;
        case Face::Back:
            break;
    }
}

// The same colour one step lighter within its sprite ramp.
u8 LighterInRamp(u8 px) {
    // A colour found in none of these ramps comes back unchanged. One at first + 1 becomes entry 2
    // of its ramp.
    static constexpr pal::Ramp kRamps[] = {pal::kInk,  pal::kSkin,   pal::kCream, pal::kGreen,
                                           pal::kBlue, pal::kRed,    pal::kGold,  pal::kOrange,
                                           pal::kBrown, pal::kGrey, pal::kPurple};
    for (const pal::Ramp& r : kRamps)
        if (px >= r.first && px < r.first + r.count) return r.At(px - r.first + 1);
    return px;
}

}  // namespace

// Returns a canvas 64 wide whose height depends on the pose, and writes the anchor column to
// handle_x, which must not be null.
Canvas DrawFigure(const Pose& pose, const Look& look, int facing, Anchor anchor, int* handle_x) {
    const float h = look.height;
    // The values follow the field order of Body. Height scales limb and torso lengths but not the
    // head or limb thickness, so a short figure has a relatively large head; girth widens the
    // torso only.
    const Body b{facing, 5.2f * h, 5.4f * h, 8.0f * h, 4.9f, 4.3f * h, 4.2f * h, 1.9f, 1.4f, 3.3f * look.girth};
    const Joints j = Place(pose, b);
    // Must come before the painting and be undone at the end; an early return in between would
    // leave the changed band for the next caller.
    const float old_band = SetDitherBand(look.flat ? 0.2f : 1.0f);
    Canvas c(kSize, kSize);
    const float far_lo = 0.0f, far_hi = 0.45f, near_lo = 0.3f, near_hi = 1.0f;
    DrawArm(c, j, b, look, 0, far_lo, far_hi, pose);
    DrawLeg(c, j, b, look, 0, far_lo, far_hi);
    DrawLeg(c, j, b, look, 1, near_lo, near_hi);
    DrawBody(c, j, b, look);
    DrawHead(c, j, b, look, pose);
    // The near arm gets its own outline so it reads over the body.
    Canvas arm(kSize, kSize);
    DrawArm(arm, j, b, look, 1, near_lo, near_hi, pose);
    OutlinePass(arm, pal::kInk.At(1));
    Blit(c, arm, 0, 0);
    if (look.ghost) {
        // The hero lifted up after a lost life: still himself, in his own
        // colours a step lighter, rimmed with a soft gold light instead of
        // the dark outline. Nothing pale or spectral for a young child.
        for (u8& px : c.pixels)
            if (px) px = LighterInRamp(px);
    }
    // Runs after the lightening, so the gold rim keeps its exact colour. The near arm's own
    // outline is already part of the picture and is lightened with it.
    OutlinePass(c, look.ghost ? pal::kGold.At(3) : pal::kInk.At(0));
    SetDitherBand(old_band);

    Box box;
    OpaqueBox(c, &box);
    const float ax = anchor == Anchor::Hips ? j.hip.x : j.ankle[1].x;
    const int anchor_col = static_cast<int>(std::floor(ax));
    // Lowest pixel onto the bottom row.
    Canvas out(kSize, box.y1 + 1);
    // Copied without an offset, so columns stay the same and anchor_col remains valid in the
    // cropped canvas.
    Blit(out, c, 0, 0);
    *handle_x = anchor_col;
    return out;
}

// Mixes the angles linearly: 10 and 30 at t 0.25 give 15. What isn't mixed below, such as reach,
// face and the hand flags, comes whole from one pose and switches to b at t 0.5. A new angle in
// Pose needs its own line here, or it will jump.
Pose Blend(const Pose& a, const Pose& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    Pose p = t < 0.5f ? a : b;
    p.lean = mix(a.lean, b.lean);
    p.head = mix(a.head, b.head);
    p.far_thigh = mix(a.far_thigh, b.far_thigh);
    p.far_shin = mix(a.far_shin, b.far_shin);
    p.near_thigh = mix(a.near_thigh, b.near_thigh);
    p.near_shin = mix(a.near_shin, b.near_shin);
    p.far_upper = mix(a.far_upper, b.far_upper);
    p.far_fore = mix(a.far_fore, b.far_fore);
    p.near_upper = mix(a.near_upper, b.near_upper);
    p.near_fore = mix(a.near_fore, b.near_fore);
    return p;
}

Pose WalkPose(float phase, float stride) {
    const float s = std::sin(2 * kPi * phase), k = std::cos(2 * kPi * phase);
    Pose p;
    p.lean = 4;
    p.near_thigh = stride * s;
    p.far_thigh = -stride * s;
    // The leg swinging forwards bends its knee; the planted one stays straight.
    p.near_shin = p.near_thigh - (k < 0 ? 0 : 35 * k) - 8;
    // At phase 0, k is 1: the near shin is at -43, bent in mid-swing, and the far shin at -8. At
    // phase 0.5 they trade places. With a stride of 25 a shin goes no further back than about -51,
    // inside the 60 degrees beyond which Place lets the foot trail.
    p.far_shin = p.far_thigh - (k > 0 ? 0 : -35 * k) - 8;
    p.near_upper = -stride * 0.8f * s;
    p.far_upper = stride * 0.8f * s;
    p.near_fore = p.near_upper + 30;
    p.far_fore = p.far_upper + 30;
    return p;
}
