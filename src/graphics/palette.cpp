// Palettes become palette objects attached to the surface that carries the
// colours: the primary surface in full screen, the back buffer in a window.
#include "graphics/palette.h"

#include <cstring>
#include <initializer_list>

#include "core/state.h"
#include "graphics/display.h"

u8 game_palette[kPaletteBytes];
u8 dimmed_palette[kPaletteBytes];
const u8 black_palette[kPaletteBytes] = {};
PaletteEntry display_entries[256];
ScreenFade screen_fade;

namespace {

// Colour ranges (first, last) that keep full brightness over dimmed screens:
// the bright accents, the invincibility outline, the menu and text colours.
struct ColourRange {
    int first;
    int last;
};
// Both ends are inclusive and serve directly as palette indices, so a range has to stay within
// 0..255 with first no greater than last; BuildDimmedPalette copies without checking.
constexpr ColourRange kKeptColours[] = {{35, 35}, {64, 79}, {101, 101}, {103, 103}, {105, 105}, {120, 173}, {224, 229}};

// Decided from `fullscreen` on each call, so the answer changes as soon as the mode does. It can
// be null, which callers check.
DDSurface* PaletteCarrier() { return fullscreen ? lpDDFront : lpDDBack; }

// Replaces the palette object in force with one made of `entries`.
bool MakeDisplayPalette(const PaletteEntry entries[256], const char* operation) {
    // The old object goes before the new one is made, and the pointer is cleared so that a failed
    // creation does not leave it pointing at a released palette. If only the attaching fails, the
    // new palette stays in lpDDPal and ResetPaletteEx can attach it later.
    Palette_Release(lpDDPal);
    lpDDPal = nullptr;
    DDResult result = Palette_Create(entries, &lpDDPal);
    if (result != DD_OK) {
        DDTrace("CreatePalette", operation, result);
        return false;
    }
    DDSurface* carrier = PaletteCarrier();
    result = carrier ? Surface_SetPalette(carrier, lpDDPal) : DDERR_INVALIDOBJECT;
    if (result != DD_OK) {
        DDTrace("SetPalette", operation, result);
        return false;
    }
    return true;
}

void HighBytes(const u16 values[kPaletteBytes], PaletteEntry entries[256]) {
    for (int i = 0; i < 256; i++) {
        // The shift drops the fraction instead of rounding: 0x7F80, or 127.5, becomes 127.
        entries[i] = PaletteEntry{static_cast<u8>(values[3 * i] >> 8), static_cast<u8>(values[3 * i + 1] >> 8),
                                  static_cast<u8>(values[3 * i + 2] >> 8), 0};
    }
}

}  // namespace

void SetBackBufferPalette(const u8 rgb[kPaletteBytes]) {
    // Filled before the display is checked, so display_entries holds the requested colours even
    // when no palette object can be made.
    for (int i = 0; i < 256; i++) display_entries[i] = PaletteEntry{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
    if (!lpDD4) return;
    if (!MakeDisplayPalette(display_entries, "SetBackBufferPalette")) return;
    if (lpDDText) {
        const DDResult result = Surface_SetPalette(lpDDText, lpDDPal);
        if (result != DD_OK) DDTrace("SetPalette", "SetBackBufferPalette", result);
    }
}

void ResetPaletteEx() {
    DDSurface* carrier = PaletteCarrier();
    if (!carrier || !lpDDPal) return;
    const DDResult result = Surface_SetPalette(carrier, lpDDPal);
    if (result != DD_OK) DDTrace("SetPalette", "ResetPaletteEx", result);
}

void MovePaletteToCarrier() {
    if (!lpDDPal) return;
    DDSurface* carrier = PaletteCarrier();
    for (DDSurface* surface : {lpDDFront, lpDDBack})
        if (surface && surface != carrier) Surface_SetPalette(surface, nullptr);
    ResetPaletteEx();
}

void ScreenFade_Init(ScreenFade* fade, const u8 from[kPaletteBytes], const u8 to[kPaletteBytes], i32 steps) {
    // Clears `active` and `on_done` too, so the callback must be set and the fade started after
    // this call.
    std::memset(fade, 0, sizeof *fade);
    for (int c = 0; c < kPaletteBytes; c++) {
        fade->start[c] = fade->current[c] = static_cast<u16>(from[c] << 8);
        fade->target[c] = static_cast<u16>(to[c] << 8);
    }
    fade->counter = 0;
    fade->steps = steps;
    for (int i = 0; i < 256; i++) fade->entries[i] = PaletteEntry{from[3 * i], from[3 * i + 1], from[3 * i + 2], 0};
    // A fade of no steps goes straight to its target on its one frame.
    const i32 divisor = steps > 0 ? steps : 1;
    for (int c = 0; c < kPaletteBytes; c++) {
        const i32 change = static_cast<i32>(fade->target[c]) - static_cast<i32>(fade->start[c]);
        // The lost remainder leaves a fade slightly short: 0 to 255 in 200 steps gives 65280 / 200
        // = 326, and 200 of those reach 65200, which shows as 254. The closing frame of
        // ScreenFade_Step makes up the difference by using the target itself.
        fade->step[c] = static_cast<i16>(change / divisor);  // C++ division rounds toward zero
    }
}

void ScreenFade_SetCallback(ScreenFade* fade, ScreenFadeDone on_done) { fade->on_done = on_done; }

void ScreenFade_Start(ScreenFade* fade, i32 flag) { fade->active = flag; }

// A fade of n steps takes n + 1 calls: n additions, then one frame with the exact target. With 200
// steps, counter values 0 to 199 add and 200 finishes.
i32 ScreenFade_Step(ScreenFade* fade) {
    if (!fade->active) return 0;
    if (fade->counter < fade->steps) {
        // The addition is modulo 65536, which is how a negative step counts down: -326 is added as
        // 65210.
        for (int c = 0; c < kPaletteBytes; c++)
            fade->current[c] = static_cast<u16>(fade->current[c] + static_cast<u16>(fade->step[c]));
        HighBytes(fade->current, fade->entries);
    } else {
        HighBytes(fade->target, fade->entries);
        // The callback runs while the fade is still active; its pointer and `active` are cleared
        // afterwards, and the target entries are put on display last. Whatever it sets in those
        // fields of this fade, or as display palette, is therefore replaced.
        if (fade->on_done) {
            fade->on_done(fade);
            fade->on_done = nullptr;
        }
        fade->active = 0;
    }
    fade->counter++;
    ScreenFade_SetPaletteEx(fade, fade->entries);
    return 1;
}

// Leaves display_entries alone, so during a fade that array does not follow the colours shown.
void ScreenFade_SetPaletteEx(ScreenFade* /*fade*/, const PaletteEntry entries[256]) {
    if (!lpDD4) return;
    MakeDisplayPalette(entries, "ScreenFade_SetPaletteEx");
}

void BuildDimmedPalette() {
    // Everything is dimmed first, 255 to 85 for instance, and the kept ranges are then copied back
    // over it. The result is a snapshot, to be built again when game_palette changes.
    for (int b = 0; b < kPaletteBytes; b++) dimmed_palette[b] = static_cast<u8>(game_palette[b] / 3);
    for (const ColourRange& range : kKeptColours)
        std::memcpy(dimmed_palette + 3 * range.first, game_palette + 3 * range.first,
                    static_cast<std::size_t>(3 * (range.last - range.first + 1)));
}
