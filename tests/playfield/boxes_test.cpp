#include <gtest/gtest.h>

#include "playfield/boxes.h"
#include "playfield/sprite.h"

TEST(Boxes, OverlapCountsTouchingEdgesAsInside) {
    const ScreenRect b{10, 10, 20, 20};
    struct Case {
        ScreenRect a;
        bool overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, true},     // corners touch
        {{20, 20, 30, 30}, true},   // the other corner
        {{0, 12, 9, 15}, false},    // one column short on the left
        {{21, 12, 30, 15}, false},  // one column past on the right
        {{5, 12, 25, 15}, true},    // spans b in x
        {{12, 0, 15, 9}, false},    // above
        {{12, 21, 15, 30}, false},  // below
        {{12, 5, 15, 25}, true},    // spans b in y
        {{12, 12, 15, 15}, true},   // inside
        {{0, 0, 100, 100}, true},   // contains b
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxesOverlap(c.a, b), c.overlap) << c.a.x1 << "," << c.a.y1 << "," << c.a.x2 << "," << c.a.y2;
}

TEST(Boxes, PointsOnTheRightOrBottomEdgeAreOutside) {
    const ScreenRect box{10, 10, 20, 20};
    EXPECT_TRUE(PointInBox(box, 10, 10));
    EXPECT_TRUE(PointInBox(box, 19, 19));
    EXPECT_FALSE(PointInBox(box, 20, 15));
    EXPECT_FALSE(PointInBox(box, 15, 20));
    EXPECT_FALSE(PointInBox(box, 9, 15));
    const Rect32 wide{-70000, 0, 70000, 10};
    EXPECT_TRUE(PointInBox(wide, -69999, 5));
    EXPECT_FALSE(PointInBox(wide, 70000, 5));

    // The centre of (20,20)-(30,30) is (25,25): inside a box ending at 26,
    // outside one ending at 25.
    EXPECT_TRUE(CentreInside(ScreenRect{0, 0, 26, 26}, ScreenRect{20, 20, 30, 30}));
    EXPECT_FALSE(CentreInside(ScreenRect{0, 0, 25, 26}, ScreenRect{20, 20, 30, 30}));
    EXPECT_FALSE(CentreInside(ScreenRect{0, 0, 26, 25}, ScreenRect{20, 20, 30, 30}));
}

TEST(Boxes, LandingTestsUseTheUpperHalfAndNeedAFall) {
    ResetSprites();
    Sprite* hero = sprite[ZELBO];
    Sprite* lift = sprite[20];
    lift->ScreenBox = ScreenRect{0, 100, 50, 120};  // upper half: rows 100..110
    hero->Yvel = 1;
    struct Case {
        i16 feet;
        bool lands;
    };
    for (const Case c : {Case{99, false}, Case{100, true}, Case{110, true}, Case{111, false}}) {
        hero->ScreenBox = ScreenRect{10, static_cast<i16>(c.feet - 30), 20, c.feet};
        EXPECT_EQ(HeroLandsOn(lift), c.lands) << c.feet;
    }
    hero->ScreenBox.y2 = 105;
    hero->Yvel = 0;
    EXPECT_FALSE(HeroLandsOn(lift));

    // A sprite falling onto the hero: its top within half his height below his feet.
    hero->ScreenBox = ScreenRect{10, 70, 20, 100};
    lift->Yvel = 2;
    for (const Case c : {Case{99, false}, Case{100, true}, Case{115, true}, Case{116, false}}) {
        lift->ScreenBox.y1 = c.feet;
        EXPECT_EQ(LandsOnHero(lift), c.lands) << c.feet;
    }
    lift->ScreenBox.y1 = 105;
    lift->Yvel = 0;
    EXPECT_FALSE(LandsOnHero(lift));
}
