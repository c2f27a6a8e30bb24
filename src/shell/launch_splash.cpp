/*
 * Builds the splash picture from a backdrop image, doubled in size, with the title drawn over it,
 * and shows it in a tool window. ShowSplash has MakeSplashPicture fill a pixel buffer and a
 * palette, then opens the window and presents both. The title can use only colours of the
 * backdrop's palette, so DrawTitle picks the nearest ones.
 */
#include "shell/launch_splash.h"

#include <cstring>
#include <vector>

#include "core/messages.h"
#include "graphics/iff.h"
#include "graphics/text.h"
#include "platform/font.h"
#include "platform/tool_window.h"

namespace {

constexpr const char* kBackdrop = "zel01d.lbm";  // THE WAREHOUSE
constexpr i32 SCALE = 2;
constexpr i32 TITLE_HEIGHT = 72;
constexpr i32 SHADOW = 4;

u8 NearestColour(const u8 palette[768], u8 r, u8 g, u8 b) {
    u8 best = 0;
    // Larger than any possible distance, 3 * 255 * 255 = 195075, so entry 0 is always taken first.
    // On a tie the lowest index stays.
    i32 best_distance = 1 << 30;
    for (i32 i = 0; i < 256; i++) {
        const i32 dr = palette[i * 3] - r, dg = palette[i * 3 + 1] - g, db = palette[i * 3 + 2] - b;
        const i32 distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<u8>(i);
        }
    }
    return best;
}

void DrawTitle(u8* pixels, const u8 palette[768]) {
    char path[1024];
    // Without the font the picture simply has no title.
    if (!FindGameFontFile("Comic Neue", true, path, sizeof path)) return;
    GameFont* font = OpenGameFont(path, TITLE_HEIGHT);
    if (!font) return;
    const char* title = "Abu Zelbo";
    const i32 length = static_cast<i32>(std::strlen(title));
    const i32 x = (SPLASH_WIDTH - FontTextWidth(font, title, length)) / 2;
    const i32 y = 40;
    const PixelTarget target = {pixels, SPLASH_WIDTH, SPLASH_WIDTH, SPLASH_HEIGHT};
    const ClipBox clip = {0, 0, SPLASH_WIDTH, SPLASH_HEIGHT};
    // A thick dark rim, then the name in the warm gold of the coins.
    const u8 dark = NearestColour(palette, 20, 12, 4);
    // Offsets from -2 to 4 both ways make 49 copies, a rim heavier at the right and bottom. The
    // gold text must follow, or they would cover it.
    for (i32 dy = -SHADOW / 2; dy <= SHADOW; dy++)
        for (i32 dx = -SHADOW / 2; dx <= SHADOW; dx++) FontDrawText(font, title, length, x + dx, y + dy, dark, target, clip);
    FontDrawText(font, title, length, x, y, NearestColour(palette, 250, 204, 60), target, clip);
    CloseGameFont(font);
}

}  // namespace

bool MakeSplashPicture(u8* pixels, u8 palette[768]) {
    // Clearing first gives the black picture on failure, and index 0 wherever the backdrop is too
    // small to reach.
    std::memset(pixels, 0, static_cast<std::size_t>(SPLASH_WIDTH) * SPLASH_HEIGHT);
    std::memset(palette, 0, 768);
    IffImage image{};
    if (LoadIffImage(&image, kBackdrop) != IFF_OK || image.width < 1 || image.height < 1) {
        FreeIffImage(&image);
        return false;
    }
    std::memcpy(palette, image.palette, 768);
    // The level's lower left corner, where the hero starts, twice as large.
    const i32 view_h = SPLASH_HEIGHT / SCALE;
    // A backdrop 240 high gives top = 40, so the last splash row, 399, reads row 40 + 199 = 239. A
    // lower one starts at its first row.
    const i32 top = image.height > view_h ? image.height - view_h : 0;
    for (i32 y = 0; y < SPLASH_HEIGHT; y++) {
        const i32 sy = top + y / SCALE;
        if (sy >= image.height) break;
        for (i32 x = 0; x < SPLASH_WIDTH; x++) {
            const i32 sx = x / SCALE;
            if (sx < image.width) pixels[y * SPLASH_WIDTH + x] = image.pixels[sy * image.stride + sx];
        }
    }
    FreeIffImage(&image);
    // Needs the palette copied above, as it searches it for its colours.
    DrawTitle(pixels, palette);
    return true;
}

void ShowSplash(i32 x, i32 y) {
    std::vector<u8> pixels(static_cast<std::size_t>(SPLASH_WIDTH) * SPLASH_HEIGHT);
    u8 palette[768];
    const bool made = MakeSplashPicture(pixels.data(), palette);
    // Without a window there is no report of a missing picture either.
    if (!OpenToolWindow(TOOL_SPLASH, "Abu Zelbo", x, y, SPLASH_WIDTH, SPLASH_HEIGHT, true)) return;
    if (!made) ErrorBox("Missing flash file !!\n640x400 24 bit bitmap %s not found.", "SVFLASH_BMP");
    PresentToolWindow(TOOL_SPLASH, pixels.data(), SPLASH_WIDTH, SPLASH_HEIGHT, SPLASH_WIDTH, palette);
}

void HideSplash() { CloseToolWindow(TOOL_SPLASH); }
