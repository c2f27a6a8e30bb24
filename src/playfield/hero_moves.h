// The hero's moves and the ground under every walking sprite.
#pragma once

struct Sprite;

// The routine of the dying hero.
void DyingRoutine(Sprite* hero);
