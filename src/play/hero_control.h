// The hero's keyboard control and his sprite bank.
#pragma once

#include "platform/types.h"

// How far the hero may go: x at most hero_max_x, y at most hero_max_y.
extern f32 hero_max_x;
extern f32 hero_max_y;

// Loads the sprite bank and builds the hero's animation sets.
void LoadHero();
