// The picture as the window really shows it: read back from the client
// area (SDL's dummy video driver still draws into a window framebuffer).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/present.h"
#include "platform/window.h"

namespace {

constexpr i32 kWidth = 320;
constexpr i32 kHeight = 200;

// Neighbours always differ, across and down, so every picture pixel shows
// as a block of its own; three colours, so a mirrored picture shows too.
u8 PictureIndex(i32 x, i32 y) { return static_cast<u8>(1 + (x + 2 * y) % 3); }

u32 Colour(const u8 palette[768], u8 index) {
    return (u32{palette[3 * index]} << 16) | (u32{palette[3 * index + 1]} << 8) | palette[3 * index + 2];
}

// Which picture pixel each client pixel along one line shows: the line is
// cut where its colour changes. Every block must be floor or ceil of the
// scale long, and there must be exactly `count` of them.
bool BlocksAlong(const std::vector<u32>& line, i32 count, std::vector<i32>* source) {
    const i32 length = static_cast<i32>(line.size());
    const i32 shortest = length / count, longest = (length + count - 1) / count;
    source->assign(line.size(), 0);
    i32 block = 0, block_start = 0;
    for (i32 i = 1; i <= length; i++) {
        if (i < length && line[static_cast<std::size_t>(i)] == line[static_cast<std::size_t>(i - 1)]) continue;
        if (i - block_start < shortest || i - block_start > longest) return false;
        for (i32 j = block_start; j < i; j++) (*source)[static_cast<std::size_t>(j)] = block;
        block++;
        block_start = i;
    }
    return block == count;
}

// Each test runs on both ways a picture can reach the window.
class WindowPresentation : public ::testing::TestWithParam<PresentRoute> {
protected:
    void SetUp() override {
        SetPresentRoute(GetParam());
        // A real (not headless) start, so pictures go through the renderer,
        // on the dummy driver, which applies size changes at once (a real
        // window system applies them when its events have come in).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        StopPlatform();
        ASSERT_TRUE(StartPlatform(false));
        ASSERT_FALSE(PlatformHeadless());
        ASSERT_TRUE(CreateGameWindow(" ", 2 * kWidth, 2 * kHeight, true));
        ShowGameWindow(true);
        CaptureClientArea(true);
        for (int i = 0; i < 768; i++) palette[i] = static_cast<u8>(40 + (i * 71) % 200);
        picture.resize(static_cast<std::size_t>(kWidth * kHeight));
        for (i32 y = 0; y < kHeight; y++)
            for (i32 x = 0; x < kWidth; x++) picture[static_cast<std::size_t>(y * kWidth + x)] = PictureIndex(x, y);
    }
    void TearDown() override {
        CaptureClientArea(false);
        SetPresentRoute(PRESENT_CHOOSE);
        StopPlatform();
    }

    // Presents the picture and checks the client area: the picture covers
    // `area` of it (black around it), every pixel exactly the colour of the
    // one picture pixel it stands for.
    void PresentAndCheck(i32 area_x, i32 area_y, i32 area_width, i32 area_height) {
        ASSERT_TRUE(PresentPicture(picture.data(), kWidth, kHeight, kWidth, palette, false));
        ASSERT_EQ(CurrentPresentRoute(), GetParam());
        const ClientAreaPicture& shown = LastClientAreaPicture();
        i32 client_width = 0, client_height = 0;
        ASSERT_TRUE(GetGameWindowClientSize(&client_width, &client_height));
        ASSERT_EQ(shown.width, client_width);
        ASSERT_EQ(shown.height, client_height);
        auto at = [&](i32 x, i32 y) { return shown.pixels[static_cast<std::size_t>(y * shown.width + x)]; };

        std::vector<u32> top_row, left_column;
        for (i32 x = 0; x < area_width; x++) top_row.push_back(at(area_x + x, area_y));
        for (i32 y = 0; y < area_height; y++) left_column.push_back(at(area_x, area_y + y));
        std::vector<i32> source_x, source_y;
        ASSERT_TRUE(BlocksAlong(top_row, kWidth, &source_x)) << "the columns do not fill the width in even blocks";
        ASSERT_TRUE(BlocksAlong(left_column, kHeight, &source_y)) << "the rows do not fill the height in even blocks";
        int wrong = 0;
        for (i32 y = 0; y < shown.height; y++) {
            for (i32 x = 0; x < shown.width; x++) {
                const bool inside = x >= area_x && x < area_x + area_width && y >= area_y && y < area_y + area_height;
                const u32 expected =
                    inside ? Colour(palette, PictureIndex(source_x[static_cast<std::size_t>(x - area_x)],
                                                          source_y[static_cast<std::size_t>(y - area_y)]))
                           : 0;
                if (at(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "client pixel " << x << ", " << y << " is blended or misplaced";
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // Resizes the window and checks that the picture covers `area` of it.
    void ResizeAndCheck(i32 client_width, i32 client_height, const PictureRect& area) {
        SCOPED_TRACE(testing::Message() << "client area " << client_width << " x " << client_height);
        SetGameWindowClientSize(client_width, client_height);
        i32 w = 0, h = 0;
        ASSERT_TRUE(GetGameWindowClientSize(&w, &h));
        ASSERT_EQ(w, client_width);
        ASSERT_EQ(h, client_height);
        PresentAndCheck(area.left, area.top, area.width, area.height);
    }

    u8 palette[768];
    std::vector<u8> picture;
};

TEST_P(WindowPresentation, TwiceThePlayAreaShowsEveryPixelAsASharpTwoByTwoBlock) {
    ResizeAndCheck(2 * kWidth, 2 * kHeight, {0, 0, 2 * kWidth, 2 * kHeight});
}

// A window resized or maximised to another shape shows the picture in its
// own shape between black bars; one a pixel off the shape (a rounded scale
// step) is filled whole.
TEST_P(WindowPresentation, AResizedWindowKeepsThePicturesShape) {
    const struct {
        i32 w, h;
        PictureRect area;
    } cases[] = {
        {3 * kWidth, 3 * kHeight, {0, 0, 3 * kWidth, 3 * kHeight}},
        {1000, 700, {0, 37, 1000, 625}},
        {700, 1000, {0, 281, 700, 437}},
        {333, 201, {6, 0, 321, 201}},
        {2 * kWidth * 67 / 100, 2 * kHeight * 67 / 100, {0, 0, 2 * kWidth * 67 / 100, 2 * kHeight * 67 / 100}},
    };
    for (const auto& c : cases) {
        ResizeAndCheck(c.w, c.h, c.area);
        if (HasFatalFailure()) return;
    }
}

// Full screen keeps the picture's shape: as large as fits, centred on black.
TEST_P(WindowPresentation, FullScreenKeepsTheShapeCentredOnBlack) {
    SetGameWindowFullscreen(true);
    ASSERT_TRUE(GameWindowFullscreen());
    i32 w = 0, h = 0;
    ASSERT_TRUE(GetGameWindowClientSize(&w, &h));
    const double scale = std::min(static_cast<double>(w) / kWidth, static_cast<double>(h) / kHeight);
    const i32 area_width = static_cast<i32>(kWidth * scale), area_height = static_cast<i32>(kHeight * scale);
    ASSERT_TRUE(area_width < w || area_height < h) << "the desktop has the picture's own shape";
    PresentAndCheck((w - area_width) / 2, (h - area_height) / 2, area_width, area_height);
}

INSTANTIATE_TEST_SUITE_P(Routes, WindowPresentation,
                         ::testing::Values(PRESENT_THROUGH_RENDERER, PRESENT_INTO_WINDOW),
                         [](const ::testing::TestParamInfo<PresentRoute>& info) {
                             return info.param == PRESENT_INTO_WINDOW ? "IntoWindow" : "ThroughRenderer";
                         });

// The dummy driver's renderer is SDL's software one, which is slower than
// scaling straight into the window.
TEST(WindowPresentationChoice, ARendererOnTheProcessorGivesWayToTheWindowsOwnPixels) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StopPlatform();
    ASSERT_TRUE(StartPlatform(false));
    ASSERT_TRUE(CreateGameWindow(" ", 2 * kWidth, 2 * kHeight, true));
    ShowGameWindow(true);
    EXPECT_EQ(CurrentPresentRoute(), PRESENT_CHOOSE);
    const u8 palette[768] = {};
    const std::vector<u8> picture(static_cast<std::size_t>(kWidth * kHeight), 0);
    ASSERT_TRUE(PresentPicture(picture.data(), kWidth, kHeight, kWidth, palette, false));
    EXPECT_EQ(CurrentPresentRoute(), PRESENT_INTO_WINDOW);
    StopPlatform();
}

// A hidden window takes the last size it was given when it is shown, and
// says meanwhile that it has that size; the picture then fills it.
TEST(WindowSize, AHiddenWindowTakesTheLastSizeWhenShown) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StopPlatform();
    ASSERT_TRUE(StartPlatform(false));
    ASSERT_TRUE(CreateGameWindow(" ", 2 * kWidth, 2 * kHeight, true));
    CaptureClientArea(true);
    const u8 palette[768] = {};
    const std::vector<u8> picture(static_cast<std::size_t>(kWidth * kHeight), 0);
    i32 w = 0, h = 0;
    for (const auto& [width, height] : {std::pair{kWidth, kHeight}, std::pair{3 * kWidth, 3 * kHeight}}) {
        SetGameWindowClientSize(width, height);
        ASSERT_TRUE(GetGameWindowClientSize(&w, &h));
        EXPECT_EQ(std::pair(w, h), std::pair(width, height));
    }
    ShowGameWindow(true);
    ASSERT_TRUE(PresentPicture(picture.data(), kWidth, kHeight, kWidth, palette, false));
    EXPECT_EQ(std::pair(LastClientAreaPicture().width, LastClientAreaPicture().height),
              std::pair(3 * kWidth, 3 * kHeight));

    // Shown, it takes a size at once, and again when hidden and shown.
    SetGameWindowClientSize(kWidth, kHeight);
    ASSERT_TRUE(PresentPicture(picture.data(), kWidth, kHeight, kWidth, palette, false));
    EXPECT_EQ(LastClientAreaPicture().width, kWidth);
    ShowGameWindow(false);
    SetGameWindowClientSize(2 * kWidth, 2 * kHeight);
    ShowGameWindow(true);
    ASSERT_TRUE(PresentPicture(picture.data(), kWidth, kHeight, kWidth, palette, false));
    EXPECT_EQ(LastClientAreaPicture().width, 2 * kWidth);
    CaptureClientArea(false);
    StopPlatform();
}

}  // namespace
