// Inside the platform layer only: the SDL window behind the game window.
#pragma once

struct SDL_Window;

// Null while there is no game window.
SDL_Window* GameSdlWindow();
// Gives an X11 window all sizes of its icons again (SDL keeps only one and
// puts it back when it makes the window anew for a renderer).
void SetX11IconSizes();
