// The sprite bank's frames as drawn by the generator, one per frame number,
// each with its anchor column (the anchor row is always the row under it).
#pragma once

#include <string>
#include <vector>

#include "sprites/raster.h"

inline constexpr int kFrameCount = 429;

struct Frame {
    Canvas pic;
    int handle_x = 0;
    std::string label;  // the comment written beside it in the offset file
};

using FrameTable = std::vector<Frame>;

// Anchor in the middle column (width / 2), as the loader assumes.
Frame Centred(Canvas pic, std::string label);
// Anchor in the left column.
Frame LeftAnchored(Canvas pic, std::string label);
// Cuts away empty columns at both sides and empty rows at the top, keeping
// the bottom row (the ground line) and the anchor column `anchor_x`.
Frame Trimmed(const Canvas& pic, int anchor_x, std::string label);
// A small transparent rectangle for numbers the game never draws.
Frame Unused(std::string label);

// The frame redrawn in the level's own colours: each colour becomes the
// nearest backdrop entry. Scenery drawn as sprites (floor blocks, posts,
// doors, lava) then darkens with the walls behind the menus and the quiz, where
// the dimmed palette cuts backdrop entries to a third, instead of shining
// through the text laid over it. In play it looks the same.
Frame InLevelColours(Frame frame);

// Each fills its share of the table (which has kFrameCount entries).
void DrawHeroFrames(FrameTable& t);       // hero, worshippers, life head
void DrawCreatureFrames(FrameTable& t);   // enemies, hazards, bursts
void DrawObjectFrames(FrameTable& t);     // pickups, scenery, stones, lifts
void DrawInterfaceFrames(FrameTable& t);  // digits, gauge, banners, buttons, letters

// Every frame; the fonts must be open.
FrameTable DrawAllFrames();
