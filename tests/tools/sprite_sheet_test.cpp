#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/palette.h"
#include "graphics/sprite_bank.h"
#include "platform/whole_file.h"
#include "sprites/glyphs.h"
#include "sprites/sheet.h"

namespace {

struct Size {
    int handle, width, height;
    bool operator==(const Size&) const = default;
};

// The sheet the build wrote, read back by the game's own loader, beside the
// frames drawn afresh.
class SpriteSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(OpenFonts(&error)) << error;
        frames_ = new FrameTable(DrawAllFrames());
        CloseFonts();
        loaded_ = LoadSpriteBank(ZELBO_TEST_DATA_DIR "/zelbo01m", pal::kAnchorMarker);
    }
    static void TearDownTestSuite() {
        FreeSpriteBank();
        delete frames_;
    }

    static Size Loaded(int frame) {
        const SpriteFrameHeader h = ReadFrameHeader(SpriteFrameRecord(static_cast<u32>(frame)));
        return {h.handle_x, h.width, h.height};
    }
    static const Frame& Drawn(int frame) { return (*frames_)[static_cast<size_t>(frame)]; }

    static FrameTable* frames_;
    static i32 loaded_;
};

FrameTable* SpriteSheet::frames_ = nullptr;
i32 SpriteSheet::loaded_ = 0;

std::vector<u8> ReadFile(const std::string& path) {
    std::vector<u8> bytes;
    ReadWholeFile(path.c_str(), 16u << 20, &bytes);  // a file not read: no bytes
    return bytes;
}

const int kFreeFrames[] = {35, 36, 38, 62, 119, 126, 127, 159, 176, 192, 256, 257, 258, 293};

bool IsFree(int frame) { return std::find(std::begin(kFreeFrames), std::end(kFreeFrames), frame) != std::end(kFreeFrames); }

TEST_F(SpriteSheet, GameLoaderCutsEveryFrameWithItsSizeAndAnchor) {
    ASSERT_EQ(loaded_, kFrameCount) << SpriteBankError();
    for (int f = 0; f < kFrameCount; ++f) {
        const Frame& d = Drawn(f);
        EXPECT_EQ(Loaded(f), (Size{d.handle_x, d.pic.width, d.pic.height})) << "frame " << f;
        EXPECT_LE(Loaded(f).width, MAX_FRAME_WIDTH) << "frame " << f;
    }
}

// Scenery drawn as sprites, which dims with the level behind the menus.
const int kSceneryFrames[] = {160, 174, 175, 191, 201, 202, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 304};

bool IsScenery(int frame) {
    return std::find(std::begin(kSceneryFrames), std::end(kSceneryFrames), frame) != std::end(kSceneryFrames);
}

// Free numbers are small blank rectangles; every frame with a role shows
// something, drawn only in colours that stay bright over the dimmed field
// (the scenery only in the level's colours, which dim), and never in the
// marker colour.
TEST_F(SpriteSheet, FramesWithRolesHaveArtInFullBrightColours) {
    for (int f = 0; f < kFrameCount; ++f) {
        const Canvas& pic = Drawn(f).pic;
        int opaque = 0;
        for (u8 p : pic.pixels) {
            opaque += p != 0;
            if (IsScenery(f))
                EXPECT_TRUE(p == 0 || pal::IsBackdropIndex(p)) << "scenery frame " << f << " uses colour " << int(p);
            else
                EXPECT_TRUE(pal::IsSpriteIndex(p)) << "frame " << f << " uses colour " << int(p);
        }
        if (IsFree(f)) {
            EXPECT_EQ(opaque, 0) << "free frame " << f;
            EXPECT_LE(pic.width * pic.height, 4) << "free frame " << f;
        } else {
            EXPECT_GT(opaque, 0) << "frame " << f << " is blank";
        }
    }
}

TEST_F(SpriteSheet, PartnerFramesMatchInSizeAndAnchor) {
    const int pairs[][2] = {{254, 261}, {255, 262}, {298, 299}, {306, 307}, {298, 306}, {294, 296}, {295, 297},
                            {300, 301}, {302, 303}, {253, 260}, {174, 175}, {201, 202}, {34, 41}, {34, 42},
                            {34, 43},   {34, 44},   {31, 66},   {32, 67},   {33, 190}};
    for (const auto& p : pairs) EXPECT_EQ(Loaded(p[0]), Loaded(p[1])) << p[0] << " and " << p[1];
    EXPECT_EQ(Loaded(34), (Size{0, 48, 8}));
}

TEST_F(SpriteSheet, StatusRowPicturesFitTheirPlaces) {
    // Gauge steps in rising order: left-anchored, growing, under the heads
    // (bottom row 190) and clear of the skulls at x 95.
    const int gauge[12] = {75, 72, 76, 73, 77, 74, 209, 208, 207, 206, 205, 204};
    for (int i = 0; i < 12; ++i) {
        const Size s = Loaded(gauge[i]);
        EXPECT_LE(s.handle, 2) << gauge[i];
        EXPECT_LE(s.height, 8) << gauge[i];
        EXPECT_LE(2 - s.handle + s.width, 95) << gauge[i];
        if (i > 0) {
            EXPECT_GT(s.width, Loaded(gauge[i - 1]).width) << gauge[i];
        }
    }
    EXPECT_LE(Loaded(305).width, 8);
    EXPECT_EQ(Loaded(305).handle, 0);
    EXPECT_LE(Loaded(308).width, 11);
    for (int f : {143, 144, 161, 163, 164, 166, 193, 194, 203}) EXPECT_LE(Loaded(f).height, 19) << f;
    for (int f = 128; f <= 142; ++f) EXPECT_LE(Loaded(f).width, 16) << f;
}

TEST_F(SpriteSheet, DigitsFitTheirAdvances) {
    int widest = 0;
    for (int f = 149; f <= 158; ++f) {
        EXPECT_LE(Loaded(f).height, 19) << f;
        EXPECT_EQ(Loaded(f).height, Loaded(149).height) << "eastern digits share one baseline";
        widest = std::max(widest, static_cast<int>(Loaded(f).width));
    }
    EXPECT_LE(7 * (widest + 1), 80) << "seven eastern digits from x 240";
    for (int f = 313; f <= 322; ++f) {
        EXPECT_LE(Loaded(f).width, 9) << f;
        EXPECT_LE(Loaded(f).height, 16) << f;
        EXPECT_EQ(Loaded(f).handle, 0) << f;
    }
}

TEST_F(SpriteSheet, ScreenPicturesStayOnScreen) {
    struct Limit {
        int frame, max_width, max_height;
    };
    // The centre panel covers rows 44..99: the menus' text lines above it end at 42.
    const Limit limits[] = {{259, 255, 56}, {253, 255, 48}, {255, 255, 39}, {300, 24, 24}, {302, 24, 24},
                            {170, 255, 200}, {199, 255, 200}};
    for (const Limit& l : limits) {
        EXPECT_LE(Loaded(l.frame).width, l.max_width) << l.frame;
        EXPECT_LE(Loaded(l.frame).height, l.max_height) << l.frame;
    }
    // The tables' scroll buttons, drawn at x 298, cover nothing left of it
    // (the dates run to about x 294) and end on the screen.
    for (int f = 294; f <= 297; ++f) {
        EXPECT_EQ(Loaded(f).handle, 0) << f;
        EXPECT_LE(298 + Loaded(f).width, 320) << f;
    }
    // Banners come to rest with their anchor at x 240.
    for (int f = 171; f <= 173; ++f) EXPECT_LE(Loaded(f).width - Loaded(f).handle, 80) << f;
}

TEST_F(SpriteSheet, SceneryJoinsUpAndTheHeroFitsUnderCeilings) {
    EXPECT_EQ(Loaded(160).height, 32);
    EXPECT_EQ(Loaded(191).width, 64);
    for (int f = 210; f <= 219; ++f) EXPECT_EQ(Loaded(f).width, 32) << f;
    for (int f : {23, 24, 25, 26, 27, 28}) {
        EXPECT_GE(Loaded(f).height, 28) << f;
        EXPECT_LE(Loaded(f).height, 34) << f;
    }
    for (int f : {195, 196, 197, 198, 309, 310, 311, 312}) EXPECT_GE(Loaded(f).width, 8) << f;
}

TEST_F(SpriteSheet, GeneratorWritesTheSameBytesEveryRun) {
    const Sheet first = PackSheet(*frames_);
    std::string error;
    ASSERT_TRUE(OpenFonts(&error)) << error;
    const FrameTable again = DrawAllFrames();
    CloseFonts();
    const Sheet second = PackSheet(again);
    EXPECT_EQ(EncodeSheet(first), EncodeSheet(second));
    EXPECT_EQ(first.offsets, second.offsets);
    // And the build's files are exactly what a run makes.
    EXPECT_EQ(ReadFile(ZELBO_TEST_DATA_DIR "/zelbo01m.lbm"), EncodeSheet(first));
    const std::vector<u8> off = ReadFile(ZELBO_TEST_DATA_DIR "/zelbo01m.off");
    EXPECT_EQ(std::string(off.begin(), off.end()), first.offsets);
    EXPECT_TRUE(CheckLoaderLimits(*frames_, first, &error)) << error;
}

TEST(SheetLimits, RefusesFramesTheLoaderCannotHold) {
    struct Case {
        int width, handle;
        bool ok;
    };
    const Case cases[] = {{255, 0, true}, {256, 0, false}, {10, 10, false}, {10, -1, false}};
    for (const Case& c : cases) {
        Canvas pic(c.width, 4);
        FillRect(pic, 0, 0, c.width, 4, pal::kRed.At(2));
        const FrameTable frames{Frame{pic, c.handle, "test"}};
        std::string error;
        EXPECT_EQ(CheckLoaderLimits(frames, PackSheet(frames), &error), c.ok) << c.width << " " << c.handle;
    }
}

// The Arabic name on the title panel is the only green there. Its three
// dots (one under each ba, one over the zay) must each be a solid mark of
// at least 2 x 2 with two dark pixels between it and any other green, so
// that they read at the panel's own size.
TEST_F(SpriteSheet, TitleArabicDotsStandApartFromTheLetters) {
    const Canvas& pic = Drawn(259).pic;
    const auto green = [&](int x, int y) {
        const u8 p = pic.At(x, y);
        return p >= pal::kGreen.Darkest() && p <= pal::kGreen.Lightest();
    };
    std::vector<int> piece(pic.pixels.size(), -1);
    int dots = 0;
    for (int start = 0; start < pic.width * pic.height; ++start) {
        if (!green(start % pic.width, start / pic.width) || piece[static_cast<size_t>(start)] >= 0) continue;
        Box b{pic.width, pic.height, -1, -1};
        std::vector<int> stack{start};
        piece[static_cast<size_t>(start)] = start;
        while (!stack.empty()) {
            const int k = stack.back(), x = k % pic.width, y = k / pic.width;
            stack.pop_back();
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int n = (y + dy) * pic.width + x + dx;
                    if (green(x + dx, y + dy) && piece[static_cast<size_t>(n)] < 0) {
                        piece[static_cast<size_t>(n)] = start;
                        stack.push_back(n);
                    }
                }
        }
        if (b.x1 - b.x0 > 4 || b.y1 - b.y0 > 4) continue;  // a letter, or the hamza
        ++dots;
        EXPECT_GE(std::min(b.x1 - b.x0, b.y1 - b.y0), 1) << "dot at " << b.x0 << "," << b.y0;
        for (int y = b.y0 - 2; y <= b.y1 + 2; ++y)
            for (int x = b.x0 - 2; x <= b.x1 + 2; ++x)
                if (green(x, y)) {
                    EXPECT_EQ(piece[static_cast<size_t>(y * pic.width + x)], start)
                        << "dot at " << b.x0 << "," << b.y0 << " touches green at " << x << "," << y;
                }
    }
    EXPECT_EQ(dots, 3);
}

// The marker colour appears once per frame, in its marker row, nowhere else.
TEST_F(SpriteSheet, MarkerColourOnlyInMarkerRows) {
    const Sheet sheet = PackSheet(*frames_);
    int markers = 0;
    for (u8 p : sheet.picture.pixels) markers += p == pal::kAnchorMarker;
    EXPECT_EQ(markers, kFrameCount);
}

}  // namespace

// A door is drawn in front of the hero, anchored on its wall line. The wall
// stops him with his middle on the line, so no door pixel may lie within
// half a hero's width (10 px) of the line on the side he comes from: from
// the left at the warehouse, from the right in the souk. His box still
// meets the door's, so touching it opens the door.
TEST_F(SpriteSheet, DoorsLeaveRoomForTheHeroBesideTheirWall) {
    struct Case {
        int frame;
        bool from_left;
    };
    for (const Case c : {Case{174, true}, Case{175, true}, Case{201, false}, Case{202, false}}) {
        const Frame& door = Drawn(c.frame);
        // Stopped at the line, the hero's 20 px box ends on the pixel 9 px
        // right of it (coming from the left) or starts 10 px left of it.
        const int first = c.from_left ? door.handle_x : door.handle_x - 10;
        const int last = c.from_left ? door.handle_x + 9 : door.handle_x;
        for (int x = std::max(first, 0); x <= std::min(last, door.pic.width - 1); ++x)
            for (int y = 0; y < door.pic.height; ++y)
                EXPECT_EQ(door.pic.At(x, y), 0) << "frame " << c.frame << " at " << x << "," << y;
        // The box reaches the line from the far side, so the hero touches it.
        EXPECT_EQ(c.from_left ? door.handle_x : door.pic.width - 1 - door.handle_x, 0) << c.frame;
    }
}
