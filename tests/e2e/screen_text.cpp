// What a screenshot shows of the game's text: where it lies and how it
// stands out. Text is found by its colours, which are exact palette
// entries that the dimmed palette keeps bright (no dimmed picture shows
// them).
//
//   screen_text clear SHOT.png [--ink R,G,B]... LEFT TOP RIGHT BOTTOM...
//     0 when no text colour (or none of the inks named) lies in any of the
//     rectangles (right and bottom exclusive); 1 naming the first pixel
//     that does, or when the picture shows none of them anywhere (a
//     picture taken during a fade, whose colours are all changed, would
//     pass unseen); 2 when the picture cannot be read
//   screen_text contrast SHOT.png R,G,B MIN [R,G,B MIN]...
//     for each text colour, the contrast (WCAG: relative luminances plus
//     0.05, the lighter over the darker) of its pixels against what lies
//     around them: every pixel within 2 of the ink that is neither ink nor
//     its shadow (black, one right and down); the figure is the tenth
//     percentile, so a stray bright pixel does not decide it. 0 when each
//     reaches its MIN, 1 when one does not or is not on the picture
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/number_text.h"
#include "platform/png_file.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Every colour the game draws text in but the shadow's black.
const Rgb kTextColours[] = {
    {40, 70, 202},  {202, 70, 40},   {160, 160, 160}, {244, 116, 52}, {52, 116, 244}, {220, 220, 220},
    {220, 200, 220}, {176, 16, 22}, {40, 201, 70},   {200, 200, 200},
};

Rgb At(const Png8& png, int x, int y) {
    const u8 i = png.pixels[static_cast<std::size_t>(y * png.width + x)];
    return {png.palette[i * 3], png.palette[i * 3 + 1], png.palette[i * 3 + 2]};
}

bool IsText(const Rgb& c) {
    return std::find(std::begin(kTextColours), std::end(kTextColours), c) != std::end(kTextColours);
}

bool ParseRgb(const char* text, Rgb* c) { return std::sscanf(text, "%d,%d,%d", &c->r, &c->g, &c->b) == 3; }

double Channel(int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a) + 0.05, lb = Luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

bool Read(const char* path, Png8* png) {
    std::string error;
    if (ReadPng8(path, png, &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

int Clear(int argc, char** argv) {
    Png8 png;
    if (!Read(argv[2], &png)) return 2;
    std::vector<Rgb> inks;
    int a = 3;
    for (; a + 1 < argc && std::strcmp(argv[a], "--ink") == 0; a += 2) {
        Rgb ink{};
        if (!ParseRgb(argv[a + 1], &ink)) {
            std::fprintf(stderr, "screen_text: %s is not R,G,B\n", argv[a + 1]);
            return 2;
        }
        inks.push_back(ink);
    }
    const auto counts = [&](const Rgb& c) {
        return inks.empty() ? IsText(c) : std::find(inks.begin(), inks.end(), c) != inks.end();
    };
    if (a + 4 > argc || (argc - a) % 4 != 0) {
        std::fprintf(stderr, "screen_text: rectangles are four numbers each\n");
        return 2;
    }
    bool any_text = false;
    for (int y = 0; y < png.height && !any_text; y++)
        for (int x = 0; x < png.width && !any_text; x++) any_text = counts(At(png, x, y));
    if (!any_text) {
        std::printf("%s: no text at all to check\n", argv[2]);
        return 1;
    }
    for (; a + 3 < argc; a += 4) {
        const int left = std::max(0, LeadingInt(argv[a])), top = std::max(0, LeadingInt(argv[a + 1]));
        const int right = std::min(png.width, LeadingInt(argv[a + 2]));
        const int bottom = std::min(png.height, LeadingInt(argv[a + 3]));
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++) {
                const Rgb c = At(png, x, y);
                if (!counts(c)) continue;
                std::printf("%s: text (%d, %d, %d) at (%d, %d), inside (%d, %d)-(%d, %d)\n", argv[2], c.r, c.g, c.b, x,
                            y, left, top, right, bottom);
                return 1;
            }
    }
    std::printf("%s: no text in the rectangles\n", argv[2]);
    return 0;
}

int ContrastOf(int argc, char** argv) {
    Png8 png;
    if (!Read(argv[2], &png)) return 2;
    int status = 0;
    for (int a = 3; a + 1 < argc; a += 2) {
        Rgb ink{};
        if (!ParseRgb(argv[a], &ink)) return 2;
        const double wanted = std::atof(argv[a + 1]);
        std::vector<double> around;
        long ink_pixels = 0;
        for (int y = 0; y < png.height; y++)
            for (int x = 0; x < png.width; x++) {
                if (!(At(png, x, y) == ink)) continue;
                ink_pixels++;
                for (int dy = -2; dy <= 2; dy++)
                    for (int dx = -2; dx <= 2; dx++) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= png.width || ny >= png.height) continue;
                        const Rgb c = At(png, nx, ny);
                        if (c == ink) continue;
                        const bool shadow = c == Rgb{0, 0, 0} && nx > 0 && ny > 0 && At(png, nx - 1, ny - 1) == ink;
                        if (!shadow) around.push_back(Contrast(ink, c));
                    }
            }
        if (around.empty()) {
            std::printf("%s: no text in (%d, %d, %d)\n", argv[2], ink.r, ink.g, ink.b);
            status = 1;
            continue;
        }
        std::sort(around.begin(), around.end());
        const double tenth = around[around.size() / 10];
        std::printf("%s: (%d, %d, %d), %ld pixels: contrast %.2f:1 (tenth percentile), %.2f:1 (median), at least %.2f wanted\n",
                    argv[2], ink.r, ink.g, ink.b, ink_pixels, tenth, around[around.size() / 2], wanted);
        if (tenth < wanted) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 7 && std::strcmp(argv[1], "clear") == 0) return Clear(argc, argv);
    if (argc >= 5 && (argc - 3) % 2 == 0 && std::strcmp(argv[1], "contrast") == 0) return ContrastOf(argc, argv);
    std::fprintf(stderr,
                 "usage: screen_text clear SHOT.png [--ink R,G,B]... LEFT TOP RIGHT BOTTOM...\n"
                 "       screen_text contrast SHOT.png R,G,B MIN...\n");
    return 2;
}
