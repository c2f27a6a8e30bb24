// The display palette, the dimmed palette behind menus and the one screen
// fade that moves between palettes, one step per presented frame.
#pragma once

#include "platform/surface.h"
#include "platform/types.h"

constexpr int kPaletteBytes = 768;

struct ScreenFade;
using ScreenFadeDone = void (*)(ScreenFade* fade);

// Components are 8.8 fixed point: a colour value times 256.
struct ScreenFade {
    PaletteEntry entries[256];
    u16 start[kPaletteBytes];
    u16 current[kPaletteBytes];
    u16 target[kPaletteBytes];
    i16 step[kPaletteBytes];
    i32 counter;
    i32 steps;
    i32 active;
    ScreenFadeDone on_done;
};

extern u8 game_palette[kPaletteBytes];
extern u8 dimmed_palette[kPaletteBytes];
extern const u8 black_palette[kPaletteBytes];
extern PaletteEntry display_entries[256];
extern ScreenFade screen_fade;
// Fades the game makes all take this many steps.
constexpr i32 FADE_STEPS = 200;

// Makes a 768-byte palette the display palette.
void SetBackBufferPalette(const u8 rgb[kPaletteBytes]);
// Attaches the palette in force again to the surface that carries it.
void ResetPaletteEx();
// After the display kind changed (Alt+Enter): the palette in force moves to
// the surface that now carries the colours, and the other one lets go of
// it, so no stale palette is shown.
void MovePaletteToCarrier();

void ScreenFade_Init(ScreenFade* fade, const u8 from[kPaletteBytes], const u8 to[kPaletteBytes], i32 steps);
void ScreenFade_SetCallback(ScreenFade* fade, ScreenFadeDone on_done);
void ScreenFade_Start(ScreenFade* fade, i32 flag);
// One step per presented frame; 1 when a step was made, 0 when no fade runs.
i32 ScreenFade_Step(ScreenFade* fade);
void ScreenFade_SetPaletteEx(ScreenFade* fade, const PaletteEntry entries[256]);

// dimmed_palette = game_palette at a third of its brightness, except the
// reserved colours that stay bright over dimmed screens.
void BuildDimmedPalette();
