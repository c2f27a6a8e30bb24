// Each level's objects as its .lvl file gives them (the level tool draws the
// art and checks reach from it) against the sprites its set-up makes: a
// place changed in one and not the other fails here.
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/level_graphics.h"
#include "level_desc.h"
#include "level_fixture.h"
#include "playfield/ground.h"
#include "playfield/salat.h"

namespace {

// Every file of data/levels/ by the level number it gives, the final
// scene's last: one for each level, and no other.
std::vector<LevelDesc> LevelFiles() {
    std::vector<LevelDesc> levels(NUM_LEVEL_SETUPS);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZELBO_TEST_SOURCE_DIR) + "/data/levels")) {
        if (entry.path().extension() != ".lvl") continue;
        LevelDesc desc;
        std::string error;
        EXPECT_TRUE(LoadLevelDesc(entry.path().string(), &desc, &error)) << error;
        files++;
        if (desc.level < 0 || desc.level >= NUM_LEVEL_SETUPS || !levels[desc.level].source.empty()) {
            ADD_FAILURE() << entry.path() << " has level " << desc.level << ", which no other file may have, from 0 to "
                          << NUM_LEVEL_SETUPS - 1;
            continue;
        }
        levels[desc.level] = desc;
    }
    EXPECT_EQ(files, NUM_LEVEL_SETUPS);
    return levels;
}

bool IsShopItem(const Sprite* s) {
    return s->on_touch == BuyItem || s->on_touch == ShopGroup1 || s->on_touch == ShopGroup2 ||
           s->on_touch == ShopGroup3;
}

// The sprites one kind of object of the file stands for; null: any sprite.
using SpriteKind = bool (*)(const Sprite*);
SpriteKind KindOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Key: return [](const Sprite* s) { return s->on_touch == TakeKey; };
        case ObjectKind::Bucket: return [](const Sprite* s) { return s->on_touch == TakeBucket; };
        case ObjectKind::Book: return [](const Sprite* s) { return s->on_touch == TouchBook; };
        case ObjectKind::Door: return [](const Sprite* s) { return s->on_touch == OpenDoor; };
        case ObjectKind::Shop: return IsShopItem;
        case ObjectKind::Walker:
        case ObjectKind::Flier: return [](const Sprite* s) { return (s->Flags & SF_COUNTED) != 0; };
        default: return nullptr;
    }
}

// Where a sprite starts: its position, or the anchor it moves about.
bool StartsAt(const Sprite* s, int x, int y) {
    return (s->fXPos == static_cast<f32>(x) && s->fYPos == static_cast<f32>(y)) ||
           (s->lXAnchor == x && s->lYAnchor == y);
}
bool StartsWithin(const Sprite* s, const Object& o) {
    return s->fXPos >= static_cast<f32>(o.x1) && s->fXPos <= static_cast<f32>(o.x2) &&
           s->fYPos >= static_cast<f32>(o.y1) && s->fYPos <= static_cast<f32>(o.y2);
}

bool HasSpriteFor(const Object& o) {
    const SpriteKind kind = KindOf(o.kind);
    const bool area = o.kind == ObjectKind::Walker || o.kind == ObjectKind::Flier;
    for (i32 slot = 0; slot < MAX_SPRITES; slot++) {
        const Sprite* s = sprite[slot];
        if (kind && !kind(s)) continue;
        if (area ? StartsWithin(s, o) : StartsAt(s, o.x1, o.y1)) return true;
    }
    return false;
}

bool AnySprite(bool (*fits)(const Sprite*, int x, int y), int x, int y) {
    for (i32 slot = 0; slot < MAX_SPRITES; slot++)
        if (fits(sprite[slot], x, y)) return true;
    return false;
}

bool FallsOnto(const Sprite* s, int x, int y) { return s->fXPos == x && s->fYPos < y; }
bool JumpsTo(const Sprite* s, int x, int y) { return s->lXRange == x && s->lYRange == y; }
bool BlastsAt(const Sprite* s, int x, int y) { return StartsAt(s, x, y) || JumpsTo(s, x, y); }
bool IsFlameAt(const Sprite* s, int x, int y) { return s->on_touch == HurtHero && StartsAt(s, x, y); }

// Marks of things that do not start at the mark's point, and how each is
// found instead.
struct MarkRule {
    const char* name;
    bool (*found)(const Object&);  // null: placed later, in play
};
const MarkRule kMarkRules[] = {
    // Weights and critters come down onto the level from above the mark.
    {"weight", [](const Object& o) { return AnySprite(FallsOnto, o.x1, o.y1); }},
    {"critters", [](const Object& o) { return AnySprite(FallsOnto, o.x1, o.y1); }},
    // The blast's two places: where it starts and the one it jumps to.
    {"blast", [](const Object& o) { return AnySprite(BlastsAt, o.x1, o.y1); }},
    // The middle of a row of flames, between two of them.
    {"flames", [](const Object& o) { return AnySprite(IsFlameAt, o.x1 - 8, o.y1) && AnySprite(IsFlameAt, o.x1 + 8, o.y1); }},
    // Let go over the thief when its balloon bursts.
    {"piano", nullptr},
};

bool HasSpriteForMark(const Object& o) {
    for (const MarkRule& rule : kMarkRules)
        if (o.name == rule.name) return !rule.found || rule.found(o);
    return HasSpriteFor(o);
}

int CountSprites(SpriteKind kind) {
    int count = 0;
    for (i32 slot = 0; slot < MAX_SPRITES; slot++) count += kind(sprite[slot]) ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(LevelTest, EveryObjectOfALevelFileIsWhereItsSetUpPutsIt) {
    const std::vector<LevelDesc> levels = LevelFiles();
    for (i32 level = 0; level < NUM_LEVELS; level++) {
        const LevelDesc& desc = levels[level];
        SCOPED_TRACE(desc.source);
        Start(level);

        EXPECT_EQ(Hero()->fXPos, desc.start_x);
        EXPECT_EQ(Hero()->fYPos, desc.start_y);
        ASSERT_EQ(desc.lifts.size(), 2u);
        for (std::size_t i = 0; i < desc.lifts.size(); i++) {
            SCOPED_TRACE(desc.lifts[i].name);
            EXPECT_EQ(sprite[i]->routine, LiftRoutine);
            EXPECT_TRUE(StartsAt(sprite[i], desc.lifts[i].x, desc.lifts[i].y));
            EXPECT_EQ(sprite[i]->lYRange, desc.lifts[i].range);
        }

        int coins = 0;
        for (const Object& o : desc.objects) {
            const std::string kind = ObjectKindName(o.kind);
            SCOPED_TRACE((o.name.empty() || o.name == kind ? kind : kind + " " + o.name) + " at " +
                         std::to_string(o.x1) + ", " + std::to_string(o.y1));
            if (o.kind == ObjectKind::Coin) {
                // The coin table in the file's order.
                ASSERT_LT(coins, NUM_COINS);
                EXPECT_EQ(level_coins[coins][0], o.x1);
                EXPECT_EQ(level_coins[coins][1], o.y1);
                coins++;
            } else if (o.kind == ObjectKind::Mark) {
                EXPECT_TRUE(HasSpriteForMark(o));
            } else if (o.kind != ObjectKind::Front) {
                EXPECT_TRUE(HasSpriteFor(o));
            }
        }
        EXPECT_EQ(coins, NUM_COINS);

        // And nothing of these kinds the file does not have.
        for (ObjectKind kind : {ObjectKind::Key, ObjectKind::Bucket, ObjectKind::Book, ObjectKind::Door,
                                ObjectKind::Shop}) {
            int in_file = 0;
            for (const Object& o : desc.objects) in_file += o.kind == kind ? 1 : 0;
            EXPECT_EQ(CountSprites(KindOf(kind)), in_file) << ObjectKindName(kind);
        }
        int enemies = 0;
        for (const Object& o : desc.objects)
            enemies += o.kind == ObjectKind::Walker || o.kind == ObjectKind::Flier ? 1 : 0;
        EXPECT_EQ(EnemiesLeft, enemies);
    }
}

TEST(LevelFiles, TheGameLoadsThePicturesEachFileNames) {
    const std::vector<LevelDesc> levels = LevelFiles();
    for (i32 level = 0; level < NUM_LEVEL_SETUPS; level++) {
        const LevelDesc& desc = levels[level];
        SCOPED_TRACE(desc.source);
        const LevelGraphics& row = level_graphics[level];
        EXPECT_EQ(row.backdrop, desc.backdrop_file);
        // No collision picture of its own: the backdrop draws its lines.
        EXPECT_EQ(row.collision, desc.collision_file.empty() ? desc.backdrop_file : desc.collision_file);
    }
}
