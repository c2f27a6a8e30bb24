/*
 * Checks a level in two ways: CheckLevelSupport compares objects, floor ends and lift shafts with
 * the line lists, and CheckLevelReach simulates the hero to see what he can get to. The simulation
 * is a breadth-first search: Reach takes a floor column or lift from its queue, tries steps, falls
 * and a fixed set of jumps, and queues the floors and lifts those flights meet. On the way it
 * records where the feet pass in a coarse grid and the firing places in a list, which the queries
 * read after Run. Positions are the hero's feet, and y grows downwards.
 */
#include "reach.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>
#include <unordered_map>

namespace {

// The hero's movement, in pixels and ticks (speed factor 1).
constexpr float kJumpSpeed = -4.8f;
// Under this gravity a jump rises for 40 ticks (4.8 / 0.12) and about 94 px. Under the heavy one
// it rises for 18 ticks and about 42 px.
constexpr float kGravity = 0.12f;
constexpr float kHeavyGravity = 0.26f;
constexpr float kLedgeGravity = 0.04f;  // walking off a ledge drops slowly
constexpr float kSteer = 0.04f;
constexpr float kRunSpeed = 2.0f;
constexpr float kMaxFall = 16.0f;
constexpr int kWindUpTicks = 8;
constexpr int kHeadHeight = 28;
constexpr int kBumpDrop = 34;
constexpr int kHeroHalfWidth = 10;
constexpr int kHeroHeight = 30;
constexpr int kLiftWidth = 48;
// Stones: the enemy's feet within 100 px above to 12 px below the hero's,
// less than 200 px ahead; steeper than 45 degrees they fly level at feet - 14.
constexpr int kShotRange = 200;
constexpr int kShotRise = 100;
constexpr int kShotDrop = 12;
constexpr int kLevelShotRise = 14;

// Separate bits, joined with |, for one grid cell. Falling tells a stomp from a jump upwards
// through the same place; standing is set by ExploreFloor only, so a ride on a lift does not count
// as standing.
enum SeenBits : unsigned char { kSeen = 1, kSeenFalling = 2, kSeenStanding = 4 };

struct Spot {
    int x, y;
    bool low;
};

// One way of holding the keys through a jump: start speed, the speed steered
// to from tick `at` on (0 stops at once, as releasing the key does).
struct Steering {
    float start, target;
    int at;
};

// Reach is judged from these seventeen flights alone, so a place that takes other key timing
// counts as out of reach. Negative is left. {0, 2, 40} goes straight up, then steers right from
// the top of a normal jump at tick 40; {2, 0, 20} flies right and stops dead at tick 20.
constexpr Steering kJumpSteerings[] = {
    {-2, -2, 0}, {-1, -1, 0}, {-0.5f, -0.5f, 0}, {0, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0}, {2, 2, 0},
    {0, -2, 0},  {0, 2, 0},   {0, -2, 40},       {0, 2, 40}, {-2, 0, 20},   {2, 0, 20}, {-2, 0, 40},
    {2, 0, 40},  {-2, 2, 40}, {2, -2, 40},
};
constexpr Steering kFallSteerings[] = {{0, 0, 0}, {0, -2, 0}, {0, 2, 0}};

// Build one object for each door state and call Run once before Touches, Stomps or Shoots, which
// only read what it gathered. It keeps references to the description and the line lists, so both
// must outlive it.
class Reach {
public:
    Reach(const LevelDesc& desc, const LineLists& lists, bool door_open)
        : desc_(desc), lists_(lists), door_open_(door_open), w_(desc.width), h_(desc.height),
          seen_(static_cast<size_t>(w_ / 2) * (h_ / 2), 0), lift_reached_(desc.lifts.size(), false) {}

    void Run() {
        // The start may hang in the air: the hero drops from it and the landing queues the first
        // floor. A start exactly on a line lands in the first tick, as FloorBetween includes both
        // ends.
        Fly(static_cast<float>(desc_.start_x), static_cast<float>(desc_.start_y), {0, 0, 0}, kLedgeGravity, false);
        while (!queue_.empty()) {
            Work work = queue_.front();
            queue_.pop_front();
            if (work.lift >= 0) ExploreLift(work.lift);
            else ExploreFloor(work.column, work.value);
        }
    }

    // The grid holds feet, so the box is widened by half the hero's width on both sides and by his
    // height downwards. For a box of x 100 to 115, y 50 to 65, feet from x 90 to 125 and y 50 to
    // 95 count.
    bool Touches(const Area& box, unsigned char bits) const {
        return AnySeen(box.x1 - kHeroHalfWidth, box.y1, box.x2 + kHeroHalfWidth, box.y2 + kHeroHeight, bits);
    }

    bool Stomps(const Area& box) const {
        return AnySeen(box.x1 - kHeroHalfWidth, box.y1, box.x2 + kHeroHalfWidth, box.y2 - 12, kSeenFalling);
    }

    bool Shoots(const Object& enemy) const {
        for (const Spot& spot : spots_) {
            for (int ex = std::max(enemy.x1, 0); ex <= std::min(enemy.x2, w_ - 1); ex += 2) {
                int dx = std::abs(ex - spot.x);
                if (dx >= kShotRange) continue;
                for (int ey = enemy.y1; ey <= enemy.y2; ey += 2) {
                    int dy = spot.y - ey;
                    if (dy < -kShotDrop || dy > kShotRise) continue;
                    // dy is how far the enemy point lies above the feet. Up to 14 px a level throw
                    // does; higher needs a slope of 45 degrees or less from a floor that is not
                    // low: with dy 60, dx 60 passes and dx 50 does not.
                    if (dy <= kLevelShotRise || (!spot.low && dx >= dy)) return true;
                }
            }
        }
        return false;
    }

private:
    struct Work {
        int lift = -1;
        int column = 0;
        u16 value = 0;
    };

    bool AnySeen(int x1, int y1, int x2, int y2, unsigned char bits) const {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, w_ - 1);
        y2 = std::min(y2, h_ - 1);
        // Starting on an even row and column keeps the 2 px steps in line with the cells. For y 5
        // to 6, starting at 5 would look at cell 2 alone and miss cell 3.
        for (int y = y1 & ~1; y <= y2; y += 2) {
            for (int x = x1 & ~1; x <= x2; x += 2) {
                if (seen_[Cell(x, y)] & bits) return true;
            }
        }
        return false;
    }

    // One cell is 2 x 2 px. The grid is sized by w_ / 2 and h_ / 2, so both must be even: in an
    // odd width the last column would fall into the next row.
    size_t Cell(int x, int y) const { return static_cast<size_t>(y / 2) * (w_ / 2) + x / 2; }

    void Mark(float fx, float fy, unsigned char bits) {
        int x = static_cast<int>(fx), y = static_cast<int>(fy);
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        seen_[Cell(x, y)] |= bits;
    }

    // The key is noted when the floor is queued, not when it is explored, so each column and value
    // enters the queue once and Run comes to an end.
    void QueueFloor(int column, u16 value) {
        u32 key = static_cast<u32>(column) << 16 | value;
        if (!floors_seen_.emplace(key, true).second) return;
        queue_.push_back({-1, column, value});
    }

    void QueueLift(int lift) {
        if (lift_reached_[lift]) return;
        lift_reached_[lift] = true;
        queue_.push_back({lift, 0, 0});
    }

    // Looks along four rows, at the feet and 6, 12 and 18 px above: for feet at 200 the rows 200,
    // 194, 188 and 182. Both ends of the step count, so stopping exactly on a wall is refused too.
    bool WallBetween(float from, float to, float feet) const {
        float lo = std::min(from, to), hi = std::max(from, to);
        for (int i = 0, r = static_cast<int>(feet); i < 4 && r < h_; ++i, r -= 6) {
            if (r < 0) break;
            for (u16 v : lists_.walls[r / 2]) {
                if ((v & kDoorFlag) && door_open_) continue;
                float x = static_cast<float>(v & kValueMask);
                if (lo <= x && x <= hi) return true;
            }
        }
        return false;
    }

    // Returns the floor value caught between last_y and y, or -1.
    int FloorBetween(float x, float last_y, float y) const {
        int col = static_cast<int>(x);
        if (col < 0 || col >= w_) return -1;
        for (u16 v : lists_.floors[col / 2]) {
            float line = static_cast<float>(v & kValueMask);
            if (last_y <= line && line <= y) return v;
        }
        return -1;
    }

    // `y` is the place after the move and `moved` is negative on the way up, so the stretch tested
    // runs from the new head upwards by one more step. With y 200 and moved -4 the head is at 172
    // and lines from 168 to 172 are hit.
    int CeilingBetween(float x, float y, float moved) const {
        int col = static_cast<int>(x);
        int head = static_cast<int>(y) - kHeadHeight;
        if (col < 0 || col >= w_ || head < 0 || head >= h_) return -1;
        for (u16 c : lists_.ceilings[col / 2]) {
            if (head + moved <= c && c <= head) return c;
        }
        return -1;
    }

    // One flight from (x, y): a jump (with the wind-up first) or a fall.
    void Fly(float x, float y, Steering steer, float gravity, bool jump) {
        float vx = steer.start, vy = 0, target = steer.start;
        if (jump) {
            // The wind-up keeps the start speed at a fixed height, so a full-speed jump takes off
            // up to 16 px (8 x 2) from where it began.
            for (int t = 0; t < kWindUpTicks; ++t) {
                float last_x = x;
                x = std::clamp(x + vx, 16.0f, static_cast<float>(w_ - 20));
                if (WallBetween(last_x, x, y)) x = last_x;
                Mark(x, y, kSeen);
            }
            vy = kJumpSpeed;
        }
        for (int t = 0; t < 1000; ++t) {
            if (t == steer.at) {
                target = steer.target;
                if (target == 0) vx = 0;
            }
            if (vx < target) vx = std::min(vx + kSteer, target);
            if (vx > target) vx = std::max(vx - kSteer, target);
            float last_x = x, last_y = y;
            vy = std::min(vy + gravity, kMaxFall);
            x += vx;
            y += vy;
            if (x >= 0 && y >= 0 && x < w_ && y < h_) {
                // The wall test comes before the floor test, so the landing is looked up in the
                // column the hero really stays in. Only the speed is lost: `target` stands, and he
                // builds up towards it again from 0.
                if (x != last_x && WallBetween(last_x, x, y)) {
                    x = last_x;
                    vx = 0;
                }
                // Floors catch on the way down only and ceilings stop on the way up only, so a
                // jump rises through a floor line.
                if (vy >= 0) {
                    int floor = FloorBetween(x, last_y, y);
                    if (floor >= 0) {
                        Mark(x, static_cast<float>(floor & kValueMask), kSeen | kSeenFalling);
                        QueueFloor(static_cast<int>(x) / 2, static_cast<u16>(floor));
                        return;
                    }
                    // A lift met in flight is queued but does not end the flight, since it may be
                    // elsewhere in its shaft when he passes.
                    BoardLifts(x, last_y, y);
                } else {
                    int ceiling = CeilingBetween(x, y, y - last_y);
                    if (ceiling >= 0) {
                        // The feet go 34 px below the line, so the head, 28 px up, ends 6 px clear
                        // of it. From here on even a jump from a heavy floor falls with normal
                        // gravity.
                        y = static_cast<float>(ceiling + kBumpDrop);
                        vy = 0;
                        vx = 0;
                        gravity = kGravity;
                    }
                }
            }
            x = std::clamp(x, 16.0f, static_cast<float>(w_ - 20));
            Mark(x, y, vy > 0 ? kSeen | kSeenFalling : kSeen);
            if (y > h_ + 35) return;  // fell out of the level
        }
    }

    void BoardLifts(float x, float last_y, float y) {
        for (size_t i = 0; i < desc_.lifts.size(); ++i) {
            const Lift& lift = desc_.lifts[i];
            if (x < lift.x || x > lift.x + kLiftWidth) continue;
            if (y < lift.SurfaceTop() || last_y > lift.SurfaceBottom()) continue;
            QueueLift(static_cast<int>(i));
        }
    }

    void Launch(float x, float y, float gravity) {
        for (const Steering& steer : kJumpSteerings) Fly(x, y, steer, gravity, true);
    }

    // Stands the hero on one 2 px column of floor, then tries the neighbour on each side and,
    // unless the floor is low, the jumps. Flat ground is thus walked column by column through the
    // queue.
    void ExploreFloor(int column, u16 value) {
        int x = column * 2, y = value & kValueMask;
        bool low = (value & kLowFlag) != 0;
        Mark(static_cast<float>(x), static_cast<float>(y), kSeen | kSeenStanding);
        if (x + 1 < w_) Mark(static_cast<float>(x + 1), static_cast<float>(y), kSeen | kSeenStanding);
        if (x >= 16 && x <= w_ - 20) spots_.push_back({x, y, low});
        for (int dir = -1; dir <= 1; dir += 2) {
            int next = column + dir;
            int nx = next * 2;
            if (nx < 16 - 1 || nx > w_ - 20 + 1 || next < 0 || next >= w_ / 2) continue;
            if (WallBetween(static_cast<float>(x), static_cast<float>(nx), static_cast<float>(y))) continue;
            bool goes_on = false;
            for (u16 v : lists_.floors[next]) {
                // Only a floor at exactly the same height continues the walk. With 300 here and
                // 302 next door the hero drops off the ledge and can land 2 px lower; a neighbour
                // at 298 is not stepped onto.
                if ((v & kValueMask) == y) {
                    QueueFloor(next, v);
                    goes_on = true;
                    break;
                }
            }
            if (!goes_on) {
                for (const Steering& steer : kFallSteerings)
                    Fly(static_cast<float>(nx), static_cast<float>(y), steer, kLedgeGravity, false);
            }
        }
        if (!low) Launch(static_cast<float>(x), static_cast<float>(y), (value & kHeavyFlag) ? kHeavyGravity : kGravity);
    }

    void ExploreLift(int index) {
        const Lift& lift = desc_.lifts[index];
        // The lift is tried at every 4 px of its travel, with jumps from five places across it (0,
        // 12, 24, 36 and 48 px) and drops from one pixel beyond each end.
        for (int s = lift.SurfaceTop(); s <= lift.SurfaceBottom(); s += 4) {
            for (int x = lift.x; x <= lift.x + kLiftWidth; x += 2) {
                Mark(static_cast<float>(x), static_cast<float>(s), kSeen);
                spots_.push_back({x, s, false});
            }
            for (int x = lift.x; x <= lift.x + kLiftWidth; x += 12)
                Launch(static_cast<float>(x), static_cast<float>(s), kGravity);
            for (const Steering& steer : kFallSteerings) {
                Fly(static_cast<float>(lift.x - 1), static_cast<float>(s), steer, kGravity, false);
                Fly(static_cast<float>(lift.x + kLiftWidth + 1), static_cast<float>(s), steer, kGravity, false);
            }
        }
    }

    const LevelDesc& desc_;
    const LineLists& lists_;
    bool door_open_;
    // w_ and h_ must stay above seen_: members are initialised in the order declared, and the size
    // of seen_ is worked out from these two.
    int w_, h_;
    std::vector<unsigned char> seen_;
    std::vector<bool> lift_reached_;
    std::unordered_map<u32, bool> floors_seen_;
    std::deque<Work> queue_;
    std::vector<Spot> spots_;
};

std::string Where(const Object& o) {
    std::ostringstream text;
    text << ObjectKindName(o.kind);
    if (o.kind == ObjectKind::Walker || o.kind == ObjectKind::Flier || o.kind == ObjectKind::Mark)
        text << " '" << o.name << "'";
    text << " at (" << o.x1 << ", " << o.y1 << ")";
    return text.str();
}

bool IsPickupNeeded(ObjectKind kind) {
    return kind == ObjectKind::Coin || kind == ObjectKind::Key || kind == ObjectKind::Bucket ||
           kind == ObjectKind::Shop || kind == ObjectKind::Book;
}

bool HasFloorWithin(const LineLists& lists, int x, int y1, int y2, bool plain_only = false) {
    if (x < 0 || x >= lists.width) return false;
    for (u16 v : lists.floors[x / 2]) {
        int y = v & kValueMask;
        if (y >= y1 && y <= y2 && (!plain_only || (v & (kLowFlag | kHeavyFlag)) == 0)) return true;
    }
    return false;
}

// A wall between columns x1 and x2 (or right beside them) on every row the
// wall lists read below the floor at `top` down to just above `bottom`:
// nothing between the two floors lets the hero through.
bool WallCloses(const LineLists& lists, int x1, int x2, int top, int bottom) {
    // First even row below `top`: 202 for both 200 and 201. With no such row above `bottom` the
    // gap counts as closed.
    for (int r = (top + 2) & ~1; r < bottom; r += 2) {
        if (r < 0 || r / 2 >= static_cast<int>(lists.walls.size())) return false;
        bool found = false;
        for (u16 v : lists.walls[r / 2]) {
            const int x = v & kValueMask;
            found = found || (x1 - 1 <= x && x <= x2 + 1);
        }
        if (!found) return false;
    }
    return true;
}

bool HasCeilingWithin(const LineLists& lists, int x, int y1, int y2) {
    if (x < 0 || x >= lists.width) return false;
    for (u16 c : lists.ceilings[x / 2]) {
        if (c >= y1 && c <= y2) return true;
    }
    return false;
}

}  // namespace

bool CheckLevelReach(const LevelDesc& desc, const LineLists& lists, std::vector<std::string>* problems) {
    size_t before = problems->size();
    const std::string prefix = desc.source + ": ";
    Reach shut(desc, lists, false);
    shut.Run();
    bool has_key = false;
    for (const Object& o : desc.objects) {
        if (o.kind != ObjectKind::Key) continue;
        // Set even when the key is out of reach, so the second run opens the door anyway and
        // things behind it are not reported merely for the lost key.
        has_key = true;
        if (!shut.Touches(ObjectBox(o), kSeen)) problems->push_back(prefix + Where(o) + " is out of reach with the door shut");
    }
    Reach open(desc, lists, has_key);
    open.Run();
    for (const Object& o : desc.objects) {
        if (IsPickupNeeded(o.kind) && o.kind != ObjectKind::Key) {
            bool standing = o.kind == ObjectKind::Book;  // the book wants the hero on its feet
            if (!open.Touches(ObjectBox(o), standing ? kSeenStanding : kSeen))
                problems->push_back(prefix + Where(o) + " is out of reach");
        }
        if (o.kind == ObjectKind::Walker || o.kind == ObjectKind::Flier) {
            if (!open.Shoots(o) && !(o.stomp && open.Stomps(ObjectBox(o))))
                problems->push_back(prefix + Where(o) + " can be neither shot nor stomped from any place in reach");
        }
    }
    return problems->size() == before;
}

bool CheckLevelSupport(const LevelDesc& desc, const LineLists& lists, std::vector<std::string>* problems) {
    size_t before = problems->size();
    const std::string prefix = desc.source + ": ";
    auto complain = [&](const std::string& what) { problems->push_back(prefix + what); };
    if (desc.collision_file.empty()) return true;  // the backdrop serves: no lines at all
    if (!HasFloorWithin(lists, desc.start_x, desc.start_y, desc.height - 1)) complain("no floor under the hero's start");
    for (const Object& o : desc.objects) {
        Area box = ObjectBox(o);
        switch (o.kind) {
            case ObjectKind::Coin: {
                int x = o.x1 + 8;
                if (!HasFloorWithin(lists, x, o.y1 - 16, desc.height - 1)) complain(Where(o) + " hangs over a pit");
                break;
            }
            case ObjectKind::Walker: {
                int gap = 0;
                for (int x = std::max(o.x1, 0) & ~1; x <= std::min(o.x2, desc.width - 1); x += 2) {
                    // Holes are measured in 2 px columns. Three missing in a row (gap 6) pass, the
                    // fourth makes 8 and is reported; one column with floor resets the count.
                    gap = HasFloorWithin(lists, x, o.y1, o.y1 + 12) ? 0 : gap + 2;
                    if (gap > 6) {
                        complain(Where(o) + " has no floor under its path at x " + std::to_string(x));
                        break;
                    }
                }
                break;
            }
            case ObjectKind::Door: {
                bool found = false;
                for (int y = (o.y1 - 24) & ~1; y < o.y1 && y >= 0 && !found; y += 2) {
                    for (u16 v : lists.walls[y / 2]) found = found || v == (o.x1 | kDoorFlag);
                }
                if (!found) complain(Where(o) + " has no door wall");
                break;
            }
            case ObjectKind::Breakable: {
                bool ceiling = false;
                for (int x = (box.x1 + 1) & ~1; x <= box.x2; x += 2) {
                    if (HasFloorWithin(lists, x, box.y1, box.y2)) {
                        complain(Where(o) + " has a floor line across it, so it can never break");
                        break;
                    }
                    ceiling = ceiling || HasCeilingWithin(lists, x, box.y1, box.y2);
                }
                if (!ceiling) complain(Where(o) + " holds no ceiling line to remove");
                break;
            }
            case ObjectKind::Front: {
                // A pickup behind scenery drawn in front of the hero cannot be seen.
                for (const Object& p : desc.objects) {
                    if (!IsPickupNeeded(p.kind)) continue;
                    const Area pb = ObjectBox(p);
                    if (pb.x1 < box.x2 && box.x1 < pb.x2 && pb.y1 < box.y2 && box.y1 < pb.y2)
                        complain(Where(p) + " is hidden behind '" + o.name + "', drawn in front of it");
                }
                break;
            }
            case ObjectKind::Crumble: {
                bool plain = false;
                for (int x = box.x1 & ~1; x <= box.x2; x += 2) plain = plain || HasFloorWithin(lists, x, box.y1, box.y2, true);
                if (!plain) complain(Where(o) + " holds no plain floor line to remove");
                break;
            }
            default: break;
        }
    }
    // A floor that stops below the end of a higher one, with no wall between:
    // the hero walking on slips under the higher floor, where he either
    // meets it with his head (less than his height above) or finds nothing
    // to land on and falls out of the level.
    const int lists_across = static_cast<int>(lists.floors.size());
    for (int k = 0; k < lists_across; ++k) {
        for (u16 v : lists.floors[k]) {
            const int y = v & kValueMask;
            for (int next = k - 1; next <= k + 1; next += 2) {
                if (next < 0 || next >= lists_across) continue;
                bool goes_on = false;
                bool below = false;
                int above = -1;
                for (u16 w : lists.floors[next]) {
                    const int wy = w & kValueMask;
                    goes_on = goes_on || wy == y;
                    below = below || wy > y;
                    if (wy < y && wy > y - 2 * kHeroHeight) above = std::max(above, wy);
                }
                // For a floor at y 300, `above` is the lowest neighbour floor between 241 and 299.
                // From 271 on it meets the hero's head; from 241 to 270 it matters only if the
                // neighbour list has no floor further down.
                const bool trapped = above > y - kHeroHeight || (above >= 0 && !below);
                if (goes_on || !trapped || WallCloses(lists, std::min(k, next) * 2, std::max(k, next) * 2, above, y))
                    continue;
                complain("the floor at y " + std::to_string(y) + " ends at x " + std::to_string(k * 2) +
                         " under the floor at y " + std::to_string(above) +
                         ": the hero walks on beneath it unless a wall closes the gap");
            }
        }
    }
    for (const Lift& lift : desc.lifts) {
        for (int x = lift.x & ~1; x <= lift.x + kLiftWidth; x += 2) {
            // Both tests take in y + range, so a floor exactly there is reported as a line in the
            // shaft; the floor beneath must lie lower.
            if (HasFloorWithin(lists, x, lift.SurfaceTop(), lift.y + lift.range) ||
                HasCeilingWithin(lists, x, lift.SurfaceTop(), lift.y + lift.range)) {
                complain("lift '" + lift.name + "' meets a line in its shaft at x " + std::to_string(x));
                break;
            }
            if (!HasFloorWithin(lists, x, lift.y + lift.range, desc.height - 1)) {
                complain("lift '" + lift.name + "' has no floor beneath it at x " + std::to_string(x));
                break;
            }
        }
    }
    return problems->size() == before;
}
