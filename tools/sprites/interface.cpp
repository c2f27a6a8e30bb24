// Everything drawn over the screen rather than in the world: score digits,
// the hearts of the power gauge, skulls, banners, popups, the title panel,
// the buttons and their hover forms, the game-over prompt, the Arabic letters
// and the two calligraphic pictures. All of it in full-brightness colours so
// it stays bright over the dimmed play field.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "playfield/frame_numbers.h"
#include "sprites/frames.h"
#include "sprites/glyphs.h"

namespace {

constexpr float kPi = 3.14159265f;

u8 Ink() { return pal::kInk.At(0); }

// Lettering: the mask filled with a top-lit gradient, a dark outline and,
// if given, a second outer rim.
Canvas Lettering(const Canvas& mask, pal::Ramp fill, float top, float bottom, u8 outline, u8 rim = 0) {
    const int m = rim ? 2 : 1;
    Canvas c(mask.width + 2 * m, mask.height + 2 * m);
    PaintMask(c, mask, m, m, fill, top, bottom);
    OutlinePass(c, outline);
    if (rim) OutlinePass(c, rim);
    return c;
}

// The text's ink only, without the blank layout margins.
Canvas Ink(const TextMask& text) {
    Box b;
    if (!OpaqueBox(text.mask, &b)) return Canvas(1, 1);
    return Crop(text.mask, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
}

Canvas Centre(const Canvas& art, int w, int h, int dy = 0) {
    Canvas c(w, h);
    Blit(c, art, (w - art.width) / 2, (h - art.height) / 2 + dy);
    return c;
}

void Stamp(Canvas& dst, const Canvas& art, int cx, int cy) { Blit(dst, art, cx - art.width / 2, cy - art.height / 2); }

// ---- Digits -------------------------------------------------------------

// Eastern digits, tight to their ink, on one shared baseline and height.
void EasternDigits(FrameTable& t) {
    int size = 30;
    for (;; --size) {
        int top = 1000, bottom = -1000, widest = 0;
        for (int d = 0; d < 10; ++d) {
            const TextMask m = RenderText(FontFace::AmiriBold, std::u32string(1, U'\u0660' + static_cast<char32_t>(d)), size, 60);
            Box b;
            if (!OpaqueBox(m.mask, &b)) continue;
            top = std::min(top, b.y0 - m.baseline);
            bottom = std::max(bottom, b.y1 - m.baseline);
            widest = std::max(widest, b.x1 - b.x0 + 1);
        }
        if ((bottom - top + 1 + 2 <= 17 && widest + 2 <= 10) || size <= 8) break;
    }
    int top = 1000, bottom = -1000;
    TextMask masks[10];
    for (int d = 0; d < 10; ++d) {
        masks[d] = RenderText(FontFace::AmiriBold, std::u32string(1, U'\u0660' + static_cast<char32_t>(d)), size, 60);
        Box b;
        if (!OpaqueBox(masks[d].mask, &b)) continue;
        top = std::min(top, b.y0 - masks[d].baseline);
        bottom = std::max(bottom, b.y1 - masks[d].baseline);
    }
    for (int d = 0; d < 10; ++d) {
        Box b;
        OpaqueBox(masks[d].mask, &b);
        const int w = b.x1 - b.x0 + 1, h = bottom - top + 1;
        Canvas glyph(w, h);
        Blit(glyph, Crop(masks[d].mask, b.x0, masks[d].baseline + top, w, h), 0, 0);
        const Canvas art = Lettering(glyph, pal::kGold, 1.0f, 0.55f, Ink());
        t[static_cast<size_t>(149 + d)] = LeftAnchored(art, "eastern digit " + std::to_string(d));
    }
}

// Western digits, each centred in the fixed nine-pixel advance.
void WesternDigits(FrameTable& t) {
    int size = 20;
    for (;; --size) {
        int widest = 0, tallest = 0;
        for (char d = '0'; d <= '9'; ++d) {
            const Canvas ink = Ink(RenderText(FontFace::ComicBold, std::u32string(1, static_cast<char32_t>(d)), size));
            widest = std::max(widest, ink.width);
            tallest = std::max(tallest, ink.height);
        }
        if ((widest + 2 <= 9 && tallest + 2 <= 15) || size <= 8) break;
    }
    for (int d = 0; d < 10; ++d) {
        const TextMask m = RenderText(FontFace::ComicBold, std::u32string(1, static_cast<char32_t>('0' + d)), size);
        const TextMask ref = RenderText(FontFace::ComicBold, U"0", size);
        const Box rb = [&] { Box b; OpaqueBox(ref.mask, &b); return b; }();
        Box b;
        OpaqueBox(m.mask, &b);
        // Align on the baseline; every digit takes the height of the zero.
        const int h = rb.y1 - rb.y0 + 1;
        Canvas glyph(b.x1 - b.x0 + 1, h);
        Blit(glyph, Crop(m.mask, b.x0, rb.y0 - ref.baseline + m.baseline, glyph.width, h), 0, 0);
        const Canvas art = Lettering(glyph, pal::kGold, 1.0f, 0.55f, Ink());
        t[static_cast<size_t>(313 + d)] = LeftAnchored(Centre(art, 9, art.height), "western digit " + std::to_string(d));
    }
}

// ---- Status row ----------------------------------------------------------

Canvas Heart() {
    Canvas c(7, 7);
    Canvas m(7, 7);
    FillCircle(m, 1.9f, 2.0f, 1.6f, 1);
    FillCircle(m, 4.1f, 2.0f, 1.6f, 1);
    const Point tip[] = {{0.3f, 2.5f}, {5.7f, 2.5f}, {3.0f, 5.6f}};
    FillPolygon(m, tip, 1);
    Blit(c, Crop(m, 0, 0, 6, 6), 0, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (c.At(x, y)) c.Set(x, y, DitherShade(pal::kRed, 1.0f - static_cast<float>(x + y) * 0.1f, x, y));
    c.Set(1, 1, pal::kRed.At(4));
    Canvas out(7, 7);
    Blit(out, c, 0, 0);
    OutlinePass(out, Ink());
    return out;
}

Canvas Gauge(int hearts) {
    const Canvas heart = Heart();
    Canvas c(hearts * 7, 7);
    for (int i = 0; i < hearts; ++i) Blit(c, heart, i * 7, 0);
    return c;
}

// One enemy still about: a small skull, as the help text says, and a sign
// that no pickup or harmless creature shares. Bone white on a dark rim, so
// it reads over any backdrop; big round sockets keep it friendly.
Canvas EnemySkull() {
    Canvas c(11, 11);
    ShadeEllipse(c, 5.5f, 4.6f, 4.6f, 4.3f, pal::kCream, 0.35f, 1.0f);  // the cranium
    FillRect(c, 3, 7, 5, 3, pal::kCream.At(2));                          // the jaw
    c.Set(3, 7, pal::kCream.At(3)), c.Set(4, 7, pal::kCream.At(3));
    for (int x : {2, 6}) FillRect(c, x, 4, 3, 3, Ink());  // eye sockets
    c.Set(2, 4, pal::kCream.At(2)), c.Set(8, 4, pal::kCream.At(2));  // rounded at the outer top
    c.Set(5, 7, Ink());                                   // the nose
    for (int x : {4, 6}) c.Set(x, 9, Ink());              // gaps between the teeth
    Canvas out(11, 11);
    Blit(out, Crop(c, 1, 0, 9, 11), 1, 0);
    OutlinePass(out, Ink());
    return out;
}

// ---- Banners, popups, prompt ---------------------------------------------

Canvas Banner(const char32_t* title) {
    const Canvas text = Lettering(Ink(RenderText(FontFace::ComicBold, title, 17)), pal::kCream, 1.0f, 0.6f, Ink());
    const int w = std::min(158, text.width + 34), h = 30;
    Canvas c(w, h);
    // Ribbon tails folding behind, then the main band.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side ? static_cast<float>(w) - 14 : 0, x1 = side ? static_cast<float>(w) : 14;
        const float inner = side ? x0 : x1, outer = side ? x1 : x0;
        const Point tail[] = {{inner, 8}, {outer, 8}, {outer + (side ? -5.0f : 5.0f), 17}, {outer, 26}, {inner, 26}};
        Canvas m(w, h);
        FillPolygon(m, tail, 1);
        PaintMask(c, m, 0, 0, pal::kRed, 0.45f, 0.15f);
    }
    const Point band[] = {{8, 2}, {static_cast<float>(w) - 8, 2}, {static_cast<float>(w) - 8, 22}, {8, 22}};
    Canvas m(w, h);
    FillPolygon(m, band, 1);
    PaintMask(c, m, 0, 0, pal::kRed, 0.95f, 0.55f);
    for (int x = 9; x < w - 9; ++x) c.Set(x, 4, pal::kGold.At(4)), c.Set(x, 20, pal::kGold.At(2));
    OutlinePass(c, Ink());
    Stamp(c, text, w / 2, 12);
    return c;
}

Canvas Popup(const std::u32string& text, pal::Ramp fill) {
    return Lettering(Ink(RenderText(FontFace::ComicBold, text, 15)), fill, 1.0f, 0.45f, Ink(), pal::kTextWhite);
}

Canvas GameOverPrompt(bool lit) {
    const Canvas big = Lettering(Ink(RenderText(FontFace::ComicBold, U"GAME OVER", 24)), lit ? pal::kGold : pal::kRed,
                                 1.0f, lit ? 0.5f : 0.3f, Ink(), lit ? pal::kTextWhite : pal::kGold.At(1));
    const Canvas small = Lettering(Ink(RenderText(FontFace::ComicBold, U"Click or press Space", 12)), pal::kCream,
                                   lit ? 1.0f : 0.8f, lit ? 0.8f : 0.5f, Ink());
    Canvas c(std::max(big.width, small.width) + 2, big.height + small.height + 3);
    Stamp(c, big, c.width / 2, big.height / 2);
    Stamp(c, small, c.width / 2, big.height + 2 + small.height / 2);
    return c;
}

// ---- Buttons --------------------------------------------------------------

// A rounded pill. Normal: deep blue with a gold rim. Under the pointer: warm
// gold with a white rim, a little raised.
Canvas Pill(int w, int h, bool hover) {
    Canvas c(w, h);
    Canvas m(w, h);
    const float r = static_cast<float>(h) / 2 - 1;
    ThickLine(m, {r + 1, static_cast<float>(h) / 2}, {static_cast<float>(w) - r - 1, static_cast<float>(h) / 2}, r, 1);
    PaintMask(c, m, 0, 0, hover ? pal::kOrange : pal::kBlue, hover ? 1.0f : 0.75f, hover ? 0.45f : 0.1f);
    // Gloss on the upper half.
    for (int x = static_cast<int>(r); x < w - static_cast<int>(r); ++x) c.Set(x, 3, hover ? pal::kGold.At(5) : pal::kBlue.At(4));
    Canvas rim(w, h);
    Blit(rim, c, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m.At(x, y) && (!m.At(x - 1, y) || !m.At(x + 1, y) || !m.At(x, y - 1) || !m.At(x, y + 1)))
                rim.Set(x, y, hover ? pal::kTextWhite : pal::kGold.At(3));
    return rim;
}

Canvas TextButton(const char32_t* label, bool hover) {
    constexpr int kW = 86, kH = 26;
    Canvas c = Pill(kW, kH - 2, hover);
    const Canvas text = Lettering(Ink(RenderText(FontFace::ComicBold, label, 15)), hover ? pal::kCream : pal::kCream,
                                  1.0f, hover ? 0.8f : 0.6f, hover ? pal::kRed.At(0) : Ink());
    Stamp(c, text, kW / 2, (kH - 2) / 2);
    Canvas out(kW + 2, kH);
    Blit(out, c, 1, 1);
    OutlinePass(out, Ink());
    return out;
}

// Button sizes with their outline: the scroll buttons' 22 pixels from
// x 298 end at the screen's right edge.
constexpr int kScrollButtonSize = 22;
constexpr int kNavigationButtonSize = 24;

// A round button `size` pixels across, outline included, with an arrow
// pointing at `angle` degrees (0 up, 90 right).
Canvas ArrowButton(float angle, bool hover, int size) {
    const int kS = size - 2;
    const float mid = kS / 2.0f, radius = mid - 1, scale = kS / 22.0f;
    Canvas c(kS, kS);
    ShadeEllipse(c, mid, mid, radius, radius, hover ? pal::kOrange : pal::kBlue, hover ? 0.4f : 0.05f,
                 hover ? 1.0f : 0.8f);
    OutlineEllipse(c, mid, mid, radius, radius, hover ? pal::kTextWhite : pal::kGold.At(3));
    const float a = angle * kPi / 180;
    const auto rot = [&](float x, float y) {
        x *= scale, y *= scale;
        return Point{mid + x * std::cos(a) - y * std::sin(a), mid + x * std::sin(a) + y * std::cos(a)};
    };
    const Point arrow[] = {rot(0, -7), rot(6, 0), rot(2.5f, 0), rot(2.5f, 6), rot(-2.5f, 6), rot(-2.5f, 0), rot(-6, 0)};
    FillPolygon(c, arrow, hover ? pal::kTextWhite : pal::kCream.At(3));
    Canvas out(kS + 2, kS + 2);
    Blit(out, c, 1, 1);
    OutlinePass(out, Ink());
    return out;
}

// ---- Arabic lettering ------------------------------------------------------

// Letter sounds in order of their numbers; the last is alif with hamza.
constexpr char32_t kLetters[30] = {
    U'\u0627', U'\u0628', U'\u062A', U'\u062B', U'\u062C', U'\u062D', U'\u062E', U'\u062F', U'\u0630', U'\u0631',
    U'\u0632', U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0637', U'\u0638', U'\u0639', U'\u063A', U'\u0641',
    U'\u0642', U'\u0643', U'\u0644', U'\u0645', U'\u0646', U'\u0647', U'\u0648', U'\u064A', U'\u0621', U'\u0623',
};

// Letters whose dots the font merges into one blob at bubble size: drawn
// as the dotless form with the dots added by hand, each a 2 x 2 mark with a
// clear gap to the next, so a child can count them.
struct HandDots {
    char32_t letter;
    char32_t dotless;
    int dots;
    bool below;
    float at;  // the middle of the dots, 0 at the left of the letter .. 1 at its right
};
constexpr HandDots kHandDots[] = {
    {U'\u062A', U'\u0628', 2, false, 0.5f},   // ta: the body of ba, its dot taken off
    {U'\u062B', U'\u0628', 3, false, 0.5f},   // tha
    {U'\u0634', U'\u0633', 3, false, 0.72f},  // shin, over its teeth
    {U'\u0642', U'\u066F', 2, false, 0.68f},  // qaf, over its head
    {U'\u064A', U'\u0649', 2, true, 0.45f},   // ya
};

const HandDots* DotsFor(char32_t letter) {
    for (const HandDots& d : kHandDots)
        if (d.letter == letter) return &d;
    return nullptr;
}

// Sin and shin need room for their three teeth.
bool Toothed(char32_t letter) { return letter == U'\u0633' || letter == U'\u0634'; }

// Numbers the 8-connected pieces of ink: each pixel's piece (-1 where there
// is no ink), with the size of each piece in `sizes`.
std::vector<int> Pieces(const Canvas& ink, std::vector<int>* sizes) {
    std::vector<int> piece(ink.pixels.size(), -1);
    std::vector<int> stack;
    sizes->clear();
    for (int start = 0; start < ink.width * ink.height; ++start) {
        if (!ink.pixels[static_cast<size_t>(start)] || piece[static_cast<size_t>(start)] >= 0) continue;
        const int id = static_cast<int>(sizes->size());
        sizes->push_back(0);
        stack.push_back(start);
        piece[static_cast<size_t>(start)] = id;
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            ++sizes->back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = k % ink.width + dx, y = k / ink.width + dy;
                    if (!ink.Inside(x, y)) continue;
                    const size_t n = static_cast<size_t>(y * ink.width + x);
                    if (ink.pixels[n] && piece[n] < 0) {
                        piece[n] = id;
                        stack.push_back(static_cast<int>(n));
                    }
                }
        }
    }
    return piece;
}

// The largest 8-connected piece of ink alone: a letter without its dots.
Canvas LargestPiece(const Canvas& ink) {
    std::vector<int> sizes;
    const std::vector<int> piece = Pieces(ink, &sizes);
    const int keep = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    Canvas out(ink.width, ink.height);
    for (size_t i = 0; i < ink.pixels.size(); ++i)
        if (piece[i] == keep) out.pixels[i] = ink.pixels[i];
    Box b;
    OpaqueBox(out, &b);
    return Crop(out, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
}

// The top (or bottom) of the ink over columns x0..x1.
int InkEdge(const Canvas& ink, int x0, int x1, bool bottom) {
    int edge = bottom ? -1 : ink.height;
    for (int x = std::max(x0, 0); x <= std::min(x1, ink.width - 1); ++x)
        for (int y = 0; y < ink.height; ++y)
            if (ink.At(x, y)) edge = bottom ? std::max(edge, y) : std::min(edge, y);
    return edge;
}

// The dotless letter with its dots: two side by side, or three as one over two.
Canvas WithDots(const Canvas& dotless, const HandDots& d) {
    constexpr int kGap = 2;  // clear of the letter
    const int rows = d.dots == 3 ? 5 : 2;
    Canvas c(dotless.width + 2, dotless.height + rows + kGap);
    const int top = d.below ? 0 : rows + kGap;
    Blit(c, dotless, 1, top);
    const int cx = 1 + static_cast<int>(d.at * static_cast<float>(dotless.width - 1) + 0.5f);
    const int edge = top + InkEdge(dotless, cx - 4 - 1, cx + 3 - 1, d.below);
    const int y0 = d.below ? edge + kGap + 1 : edge - kGap - rows;
    auto dot = [&](int x, int y) { FillRect(c, x, y, 2, 2, 1); };
    if (d.dots == 2) {
        dot(cx - 2, y0);
        dot(cx + 1, y0);
    } else {
        dot(cx - 1, y0);
        dot(cx - 3, y0 + 3);
        dot(cx + 1, y0 + 3);
    }
    Box b;
    OpaqueBox(c, &b);
    return Crop(c, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
}

// A letter floating in a soap bubble.
Canvas LetterBubble(char32_t letter) {
    constexpr int kS = 30;
    const HandDots* dots = DotsFor(letter);
    const char32_t shape = dots ? dots->dotless : letter;
    const int widest = Toothed(letter) ? 21 : 17;
    const int tallest = dots ? (dots->dots == 3 ? 14 : 16) : 19;
    // The hamza alone is a small mark in the font, drawn at mid-height: at
    // the letters' size it is a blob, so it is set larger, to fill the
    // bubble like the others.
    int size = letter == U'\u0621' ? 64 : 30;
    Canvas ink;
    for (;; size -= 2) {
        ink = Ink(RenderText(FontFace::AmiriBold, std::u32string(1, shape), size));
        if (dots) ink = LargestPiece(ink);
        if ((ink.width <= widest && ink.height <= tallest) || size <= 10) break;
    }
    if (dots) ink = WithDots(ink, *dots);
    Canvas c(kS, kS);
    OutlineEllipse(c, 15, 15, 14, 14, pal::kBlue.At(3));
    for (int i = 0; i < 9; ++i) {
        const float a = kPi * (1.15f + static_cast<float>(i) * 0.05f);
        c.Set(static_cast<int>(15 + std::cos(a) * 11), static_cast<int>(15 + std::sin(a) * 11), pal::kTextWhite);
    }
    c.Set(22, 21, pal::kBlue.At(4));
    const Canvas art = Lettering(ink, pal::kGold, 1.0f, 0.4f, Ink());
    Stamp(c, art, 15, 15);
    return c;
}

// A cartouche: a rounded green panel with a gold frame holding calligraphy.
Canvas Calligraphy(const std::u32string& logical, int size) {
    const Canvas text = Lettering(Ink(RenderRtl(FontFace::AmiriBold, logical, size, 90)), pal::kGold, 1.0f, 0.5f, Ink(),
                                  pal::kGold.At(0));
    const int w = std::min(250, text.width + 36), h = text.height + 22;
    Canvas c(w, h);
    Canvas m(w, h);
    ThickLine(m, {14, static_cast<float>(h) / 2}, {static_cast<float>(w) - 14, static_cast<float>(h) / 2},
              static_cast<float>(h) / 2 - 1, 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m.At(x, y)) continue;
            const bool edge = !m.At(x - 2, y) || !m.At(x + 2, y) || !m.At(x, y - 2) || !m.At(x, y + 2);
            const bool inner = !m.At(x - 4, y) || !m.At(x + 4, y) || !m.At(x, y - 4) || !m.At(x, y + 4);
            if (edge) c.Set(x, y, DitherShade(pal::kGold, 1.0f - static_cast<float>(y) / static_cast<float>(h), x, y));
            else if (inner) c.Set(x, y, pal::kGreen.At(0));
            else c.Set(x, y, DitherShade(pal::kGreen, 0.55f - 0.35f * static_cast<float>(y) / static_cast<float>(h), x, y));
        }
    // Small eight-pointed stars in the corners of the field.
    for (int side = -1; side <= 1; side += 2) {
        const float sx = static_cast<float>(w) / 2 + static_cast<float>(side) * (static_cast<float>(w) / 2 - 13);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            Line(c, static_cast<int>(sx), h / 2, static_cast<int>(sx + 3 * std::cos(a)), static_cast<int>(static_cast<float>(h) / 2 + 3 * std::sin(a)), pal::kGold.At(4));
        }
    }
    OutlinePass(c, Ink());
    Stamp(c, text, w / 2, h / 2 - 1);
    return c;
}

// Blank pixels between the square at (x, y), `size` across, and the nearest
// ink (8 when there is none that close).
int Clearance(const Canvas& ink, int x, int y, int size) {
    int gap = 8;
    for (int v = y - 8; v < y + size + 8; ++v)
        for (int u = x - 8; u < x + size + 8; ++u) {
            if (!ink.At(u, v)) continue;
            const int dx = u < x ? x - u : u - (x + size - 1);
            const int dy = v < y ? y - v : v - (y + size - 1);
            gap = std::min(gap, std::max(dx, dy) - 1);
        }
    return gap;
}

// At title size the font's dots are a few pixels that touch the strokes
// around them (ba's dot sits in the curl of the waw after it), so the dark
// rim runs them into the letters. Each piece of ink no wider or taller than
// `dot` is taken off and set again as a square `size` across, moved at
// most three pixels to where it keeps two blank pixels to every stroke:
// the rims then part it from the letters.
Canvas BoldDots(const Canvas& ink, int dot, int size) {
    const Canvas padded = Pad(ink, 4);
    std::vector<int> sizes;
    const std::vector<int> piece = Pieces(padded, &sizes);
    std::vector<Box> boxes(sizes.size(), Box{padded.width, padded.height, -1, -1});
    for (int y = 0; y < padded.height; ++y)
        for (int x = 0; x < padded.width; ++x) {
            const int id = piece[static_cast<size_t>(y * padded.width + x)];
            if (id < 0) continue;
            Box& b = boxes[static_cast<size_t>(id)];
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    const auto is_dot = [&](int id) {
        const Box& b = boxes[static_cast<size_t>(id)];
        return b.x1 - b.x0 < dot && b.y1 - b.y0 < dot;
    };
    Canvas out(padded.width, padded.height);
    for (size_t i = 0; i < padded.pixels.size(); ++i)
        if (piece[i] >= 0 && !is_dot(piece[i])) out.pixels[i] = 1;
    const Canvas strokes = out;
    for (size_t id = 0; id < sizes.size(); ++id) {
        // Specks of a pixel or two are the font's smoothing, not dots.
        if (!is_dot(static_cast<int>(id)) || sizes[id] < 3) continue;
        const Box& b = boxes[id];
        const int x0 = (b.x0 + b.x1 + 1 - size) / 2, y0 = (b.y0 + b.y1 + 1 - size) / 2;
        int best_x = x0, best_y = y0, best_gap = -1, best_move = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int gap = std::min(2, Clearance(strokes, x0 + dx, y0 + dy, size));
                const int move = dx * dx + dy * dy;
                if (gap > best_gap || (gap == best_gap && move < best_move)) {
                    best_x = x0 + dx, best_y = y0 + dy, best_gap = gap, best_move = move;
                }
            }
        FillRect(out, best_x, best_y, size, size, 1);
    }
    Box b;
    OpaqueBox(out, &b);
    return Crop(out, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
}

// The title panel: a low arch over a night sky, the game's name in English
// and beside it the name in Arabic, large enough for its dots. It is
// 56 rows high, so over the menus it covers rows 44..99: the player line,
// the titles and the difficulty prompt end at row 42 above it, and the
// list rows start at row 100 below it. No words are drawn over it.
Canvas TitlePanel() {
    constexpr int kW = 250, kH = 56;
    Canvas c(kW, kH);
    Canvas m(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 2; x < kW - 2; ++x) {
            const float dx = std::fabs(static_cast<float>(x) + 0.5f - kW / 2.0f) / (kW / 2.0f - 2);
            const float top = 1 + 9 * std::pow(dx, 1.6f);
            if (static_cast<float>(y) >= top) m.Set(x, y, 1);
        }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!m.At(x, y)) continue;
            const bool edge = !m.At(x - 2, y) || !m.At(x + 2, y) || !m.At(x, y - 2) || !m.At(x, y + 2);
            const bool line = !m.At(x - 4, y) || !m.At(x + 4, y) || !m.At(x, y - 4) || !m.At(x, y + 4);
            const float fy = static_cast<float>(y) / kH;
            if (edge) c.Set(x, y, DitherShade(pal::kGold, 1.0f - fy * 0.8f, x, y));
            else if (line) c.Set(x, y, pal::kInk.At(1));
            // Deep night at the crown, a little bluer towards the horizon.
            else c.Set(x, y, fy * 0.9f > BayerThreshold(x, y) ? pal::kBlue.At(0) : pal::kInk.At(1));
        }
    OutlinePass(c, Ink());
    const Canvas name = Lettering(Ink(RenderText(FontFace::ComicBold, U"Abu Zelbo", 26)), pal::kGold, 1.0f, 0.35f,
                                  Ink(), pal::kTextWhite);
    // The Arabic has no light rim: its dots would run into the letters
    // through it. Green on the night sky needs none.
    const Canvas arabic =
        Lettering(BoldDots(Ink(RenderRtl(FontFace::AmiriBold, U"\uFE83\uFE91\uFEEE \uFEAF\uFEDF\uFE92\uFEEE", 28, 80)),
                           5, 3),
                  pal::kGreen, 1.0f, 0.6f, Ink());
    // The English name and the Arabic one side by side on the middle row,
    // a crescent between them and an eight-pointed star at either end.
    constexpr int kMid = 29, kMarkGap = 20;
    const int name_x = (kW - name.width - kMarkGap - arabic.width) / 2;
    const int arabic_x = name_x + name.width + kMarkGap;
    const int mark_x = name_x + name.width + kMarkGap / 2;
    // Stars sprinkled over the sky, clear of the names.
    for (int i = 0; i < 40; ++i) {
        const int x = 10 + (i * 97) % (kW - 20), y = 8 + (i * 53) % (kH - 14);
        if (x > name_x - 16 && x < arabic_x + arabic.width + 16) continue;
        if (c.At(x, y) == pal::kBlue.At(0) || c.At(x, y) == pal::kInk.At(1))
            c.Set(x, y, (i % 3) ? pal::kBlue.At(3) : pal::kTextWhite);
    }
    Blit(c, name, name_x, kMid - name.height / 2);
    Blit(c, arabic, arabic_x, kMid - arabic.height / 2);
    FillCircle(c, static_cast<float>(mark_x) - 1, kMid - 1, 5, pal::kGold.At(4));
    FillCircle(c, static_cast<float>(mark_x) + 1.5f, kMid - 2, 4.2f, pal::kInk.At(1));
    for (int side = -1; side <= 1; side += 2) {
        const int x = side < 0 ? name_x - 9 : arabic_x + arabic.width + 8;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            Line(c, x, kMid, static_cast<int>(std::lround(x + 3.6f * std::cos(a))),
                 static_cast<int>(std::lround(kMid + 3.6f * std::sin(a))), pal::kGold.At(3));
        }
        c.Set(x, kMid, pal::kGold.At(5));
    }
    return c;
}

}  // namespace

void DrawInterfaceFrames(FrameTable& t) {
    const auto at = [&](int frame) -> Frame& { return t[static_cast<size_t>(frame)]; };
    EasternDigits(t);
    WesternDigits(t);
    // Power gauge: 1 to 12 hearts in the order the power steps use them.
    const int gauge_frames[12] = {75, 72, 76, 73, 77, 74, 209, 208, 207, 206, 205, 204};
    for (int i = 0; i < 12; ++i)
        at(gauge_frames[i]) = LeftAnchored(Gauge(i + 1), "power gauge, " + std::to_string(i + 1) + " hearts");
    at(FRAME_ENEMY_ICON) = Centred(EnemySkull(), "enemies-left skull");

    at(171) = Centred(Banner(U"THE WAREHOUSE"), "banner THE WAREHOUSE");
    at(172) = Centred(Banner(U"THE SOUK"), "banner THE SOUK");
    at(173) = Centred(Banner(U"THE VAULTS"), "banner THE VAULTS");
    // Allahu akbar and subhan Allah, in presentation forms (the font is not
    // shaped for us), with the Allah ligature.
    at(FRAME_TAKBIR) = Centred(Calligraphy(U"\uFDF2 \uFE83\uFEDB\uFE92\uFEAE", 44), "takbir picture");
    at(FRAME_SUBHAN) = Centred(Calligraphy(U"\uFEB3\uFE92\uFEA4\uFE8E\uFEE5 \uFDF2", 44), "subhan Allah picture");

    // Score popups: the first shows 500, each next frame 500 more, the
    // twelfth shows 6000.
    for (int i = 1; i <= 12; ++i) {
        const std::string value = std::to_string(i * 500);
        const std::string text = "+" + value;
        at(FRAME_FIRST_POPUP - 1 + i) = Centred(Popup(std::u32string(text.begin(), text.end()), pal::kGold), "score popup " + value);
    }
    at(FRAME_BONUS_POPUP) = Centred(Popup(U"BONUS!", pal::kGreen), "bonus popup");
    at(253) = Centred(GameOverPrompt(false), "game-over prompt, blink phase A");
    at(260) = Centred(GameOverPrompt(true), "game-over prompt, blink phase B");
    at(259) = Centred(TitlePanel(), "title panel");

    at(254) = Centred(TextButton(U"Start", false), "start button");
    at(261) = Centred(TextButton(U"Start", true), "start button, pointer over it");
    at(255) = Centred(TextButton(U"Quit", false), "quit button");
    at(262) = Centred(TextButton(U"Quit", true), "quit button, pointer over it");
    at(298) = Centred(TextButton(U"Options", false), "options button");
    at(299) = Centred(TextButton(U"Options", true), "options button, pointer over it");
    at(306) = Centred(TextButton(U"Resume", false), "resume button");
    at(307) = Centred(TextButton(U"Resume", true), "resume button, pointer over it");
    // The tables put their scroll buttons at x 298 and run their dates to
    // about x 294: drawn from their left edge, and small enough to end at
    // the screen's edge, the buttons stand beside the dates, not over them.
    at(294) = LeftAnchored(ArrowButton(0, false, kScrollButtonSize), "scroll up");
    at(295) = LeftAnchored(ArrowButton(180, false, kScrollButtonSize), "scroll down");
    at(296) = LeftAnchored(ArrowButton(0, true, kScrollButtonSize), "scroll up, pointer over it");
    at(297) = LeftAnchored(ArrowButton(180, true, kScrollButtonSize), "scroll down, pointer over it");
    at(300) = Centred(ArrowButton(-90, false, kNavigationButtonSize), "back");
    at(301) = Centred(ArrowButton(-90, true, kNavigationButtonSize), "back, pointer over it");
    at(302) = Centred(ArrowButton(90, false, kNavigationButtonSize), "forward");
    at(303) = Centred(ArrowButton(90, true, kNavigationButtonSize), "forward, pointer over it");

    for (int i = 0; i < 30; ++i) at(FRAME_FIRST_LETTER + i) = Centred(LetterBubble(kLetters[i]), "letter " + std::to_string(i));
}
