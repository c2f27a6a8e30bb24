#include "platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr i32 kCharacters = 256;

// One rasterised character: a mask of w x h bytes (1 = ink) whose top-left
// lies at (pen + dx, line top + dy).
struct Glyph {
    i32 mask_offset;
    i16 w;
    i16 h;
    i16 dx;
    i16 dy;
    i16 advance;
};

// Windows-1252's characters 0x80..0x9F.
constexpr u16 kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsControl(u32 code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

bool StartTtf() { return TTF_WasInit() || TTF_Init() == 0; }

// Reads the single-glyph picture SDL_ttf makes into the font's masks. The
// picture puts the pen origin `xstart` pixels in from its left edge when
// the glyph reaches left of the pen, and the line top `ystart` rows down
// when it rises above the font's ascent.
bool RasteriseGlyph(TTF_Font* ttf, u32 code, Glyph* glyph, std::vector<u8>* masks) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    glyph->advance = static_cast<i16>(advance);
    const SDL_Color ink = {255, 255, 255, 255};
    SDL_Surface* picture = TTF_RenderGlyph32_Solid(ttf, code, ink);
    if (!picture) return true;  // nothing to draw, e.g. a space of zero width
    const int ascent = TTF_FontAscent(ttf);
    const int xstart = minx < 0 ? -minx : 0;
    const int ystart = maxy > ascent ? maxy - ascent : 0;
    glyph->mask_offset = static_cast<i32>(masks->size());
    glyph->w = static_cast<i16>(picture->w);
    glyph->h = static_cast<i16>(picture->h);
    glyph->dx = static_cast<i16>(-xstart);
    glyph->dy = static_cast<i16>(-ystart);
    SDL_LockSurface(picture);
    const auto* rows = static_cast<const u8*>(picture->pixels);
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++) masks->push_back(rows[y * picture->pitch + x] != 0 ? 1 : 0);
    SDL_UnlockSurface(picture);
    SDL_FreeSurface(picture);
    return true;
}

// The largest size whose line height fits; SDL_ttf sizes are nominal, so
// the line height is measured.
bool FitSize(TTF_Font* ttf, i32 pixel_height) {
    for (int size = pixel_height; size > 0; size--) {
        if (TTF_SetFontSize(ttf, size) != 0) return false;
        if (TTF_FontHeight(ttf) <= pixel_height) return true;
    }
    return false;
}

}  // namespace

// A character is rasterised the first time it is measured or drawn: doing
// all 256 of four fonts up front was more than half of the start-up, and
// most screens use a few dozen. The file stays mapped for the open font to
// read from.
struct GameFont {
    i32 line_height;
    void* file;  // mapped, file_size bytes
    std::size_t file_size;
    TTF_Font* ttf;
    mutable bool ready[kCharacters];
    mutable Glyph glyphs[kCharacters];
    mutable std::vector<u8> masks;
};

u32 Cp1252ToUnicode(u8 byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

i32 UnicodeToCp1252(u32 code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<i32>(code);
    for (i32 i = 0; i < 32; i++)
        if (kHighControls[i] == code) return 0x80 + i;
    return -1;
}

u32 NextUtf8(const char** text) {
    const auto* p = reinterpret_cast<const u8*>(*text);
    if (!*p) return 0;
    const u8 lead = *p;
    i32 more = 0;
    u32 code = lead;
    u32 least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) more = 1, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) more = 2, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) more = 3, code = lead & 0x07, least = 0x10000;
    else if (lead >= 0x80) {
        *text += 1;
        return kBadUtf8;
    }
    for (i32 i = 1; i <= more; i++) {
        if ((p[i] & 0xC0) != 0x80) {
            *text += 1;
            return kBadUtf8;
        }
        code = code << 6 | (p[i] & 0x3F);
    }
    *text += 1 + more;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kBadUtf8;
    return code;
}

#ifndef __EMSCRIPTEN__
namespace {

// Loading a font configuration reads every fontconfig file and cache: it
// took a third of the start-up when each look-up loaded its own. The
// look-ups of a start share one, which is dropped once they are done.
FcConfig* font_config = nullptr;

void DropFontConfig() {
    if (font_config) FcConfigDestroy(font_config);
    font_config = nullptr;
}

}  // namespace
#else
namespace {
void DropFontConfig() {}
}  // namespace
#endif

namespace {

bool CopyPath(const char* path, char* out, std::size_t out_size) {
    const int written = std::snprintf(out, out_size, "%s", path);
    return written > 0 && static_cast<std::size_t>(written) < out_size;
}

bool IsBoldStyle(const char* style) {
    return style && (std::strstr(style, "Bold") || std::strstr(style, "Black") || std::strstr(style, "Heavy"));
}

// Maps the font file: the font library then reads it in memory (read
// through a file, it seeks and reads a few bytes at a time, thousands of
// calls per font), and only the parts it looks at are ever loaded.
bool MapFontFile(const char* path, GameFont* font) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size < (1L << 30);
    void* bytes = sized ? mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                        : MAP_FAILED;
    close(fd);
    if (bytes == MAP_FAILED) return false;
    font->file = bytes;
    font->file_size = static_cast<std::size_t>(info.st_size);
    return true;
}

// Closes the font and unmaps its file, whatever of the two was made.
void ReleaseFontFile(GameFont* font) {
    if (font->ttf) TTF_CloseFont(font->ttf);
    if (font->file) munmap(font->file, font->file_size);
    font->ttf = nullptr;
    font->file = nullptr;
}

void FreeFont(GameFont* font) {
    if (!font) return;
    ReleaseFontFile(font);
    delete font;
}

// The face FaceIs found right, kept open: the file found is opened next
// (OpenGameFont), and opening each font twice was most of what the fonts
// cost at start-up.
struct KeptFace {
    char path[1024];
    void* file;
    std::size_t file_size;
    TTF_Font* ttf;
};
KeptFace kept_face = {};

void DropKeptFace() {
    if (kept_face.ttf) TTF_CloseFont(kept_face.ttf);
    if (kept_face.file) munmap(kept_face.file, kept_face.file_size);
    kept_face = KeptFace{};
}

// Gives `font` the kept face when it is the file at `path`.
bool TakeKeptFace(const char* path, GameFont* font) {
    if (!kept_face.ttf || std::strcmp(kept_face.path, path) != 0) return false;
    font->file = kept_face.file;
    font->file_size = kept_face.file_size;
    font->ttf = kept_face.ttf;
    kept_face = KeptFace{};
    return true;
}

// Whether the font file at `path` is the regular or bold face of `family`.
bool FaceIs(const char* path, const char* family, bool bold) {
    DropKeptFace();
    if (!StartTtf()) return false;
    GameFont font{};
    if (MapFontFile(path, &font))
        font.ttf = TTF_OpenFontRW(SDL_RWFromConstMem(font.file, static_cast<int>(font.file_size)), 1, 10);
    const char* name = font.ttf ? TTF_FontFaceFamilyName(font.ttf) : nullptr;
    const char* style = font.ttf ? TTF_FontFaceStyleName(font.ttf) : nullptr;
    const bool same = name && strcasecmp(name, family) == 0 && IsBoldStyle(style) == bold &&
                      !(style && (std::strstr(style, "Italic") || std::strstr(style, "Oblique")));
    if (same && CopyPath(path, kept_face.path, sizeof kept_face.path)) {
        kept_face.file = font.file;
        kept_face.file_size = font.file_size;
        kept_face.ttf = font.ttf;
        return true;
    }
    ReleaseFontFile(&font);
    return same;
}

}  // namespace

bool FindFontFile(const char* family, bool bold, char* out, std::size_t out_size, const char* usual_path) {
    if (usual_path && FaceIs(usual_path, family, bold)) return CopyPath(usual_path, out, out_size);
#ifdef __EMSCRIPTEN__
    // A page holds the fonts it preloaded at their usual places and no
    // font configuration to ask.
    return false;
#else
    if (!font_config) {
        // Whatever way the run ends, nothing is left behind.
        static const bool release_at_exit = std::atexit(DoneFindingFonts) == 0;
        (void)release_at_exit;
        font_config = FcInitLoadConfigAndFonts();
    }
    FcConfig* config = font_config;
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;

    bool same_family = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; i++)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) same_family = true;
    int weight = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    const bool right_weight = bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD;
    FcChar8* file = nullptr;
    bool found = same_family && right_weight && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) found = CopyPath(reinterpret_cast<const char*>(file), out, out_size);
    FcPatternDestroy(match);
    return found;
#endif
}

void DoneFindingFonts() {
    DropFontConfig();
    DropKeptFace();
}

GameFont* OpenGameFont(const char* path, i32 pixel_height) {
    if (pixel_height < 1 || !StartTtf()) return nullptr;
    auto* font = new GameFont{};
    // Any size will do for the kept face: FitSize sets it.
    if (!TakeKeptFace(path, font) && MapFontFile(path, font))
        font->ttf = TTF_OpenFontRW(SDL_RWFromConstMem(font->file, static_cast<int>(font->file_size)), 1, pixel_height);
    if (!font->ttf) {
        FreeFont(font);
        return nullptr;
    }
    // Crisp one-colour glyphs, and no kerning: a text is as wide as the sum
    // of its characters' advances, which lets lines be measured in pieces.
    TTF_SetFontHinting(font->ttf, TTF_HINTING_MONO);
    TTF_SetFontKerning(font->ttf, 0);
    if (!FitSize(font->ttf, pixel_height)) {
        FreeFont(font);
        return nullptr;
    }
    font->line_height = TTF_FontHeight(font->ttf);
    // Room for every character at about a line's height square, so the
    // masks seldom grow once play has started.
    font->masks.reserve(static_cast<std::size_t>(kCharacters) * font->line_height * font->line_height);
    return font;
}

void CloseGameFont(GameFont* font) { FreeFont(font); }

namespace {

const Glyph& GlyphOf(const GameFont* font, u8 c) {
    if (!font->ready[c]) {
        font->ready[c] = true;
        const u32 code = Cp1252ToUnicode(c);
        if (!IsControl(code)) RasteriseGlyph(font->ttf, code, &font->glyphs[c], &font->masks);
    }
    return font->glyphs[c];
}

}  // namespace

i32 FontLineHeight(const GameFont* font) { return font ? font->line_height : 0; }

i32 FontTextWidth(const GameFont* font, const char* text, i32 length) {
    if (!font || !text) return 0;
    i32 width = 0;
    for (i32 i = 0; i < length; i++) width += GlyphOf(font, static_cast<u8>(text[i])).advance;
    return width;
}

void FontDrawText(const GameFont* font, const char* text, i32 length, i32 x, i32 y, u8 colour,
                  const PixelTarget& target, const ClipBox& clip) {
    if (!font || !text || !target.pixels) return;
    const i32 left = SDL_max(clip.left, 0);
    const i32 top = SDL_max(clip.top, 0);
    const i32 right = SDL_min(clip.right, target.width);
    const i32 bottom = SDL_min(clip.bottom, target.height);
    if (left >= right || top >= bottom) return;

    i32 pen = x;
    for (i32 i = 0; i < length; i++) {
        const Glyph& glyph = GlyphOf(font, static_cast<u8>(text[i]));
        const u8* mask = font->masks.data() + glyph.mask_offset;
        const i32 gx = pen + glyph.dx;
        const i32 gy = y + glyph.dy;
        for (i32 row = 0; row < glyph.h; row++) {
            const i32 py = gy + row;
            if (py < top || py >= bottom) continue;
            u8* line = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch;
            for (i32 col = 0; col < glyph.w; col++) {
                const i32 px = gx + col;
                if (px >= left && px < right && mask[row * glyph.w + col]) line[px] = colour;
            }
        }
        pen += glyph.advance;
    }
}
