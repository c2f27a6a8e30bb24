// Inside the platform layer only: the SDL window behind the game window.
#pragma once

struct SDL_Window;

// Null while there is no game window.
SDL_Window* GameSdlWindow();
