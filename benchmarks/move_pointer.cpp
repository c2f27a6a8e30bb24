// Moves the pointer of the X display to a place on the screen, for the
// measurements that need it away from the game's window (xdotool's move
// goes through an extension the virtual X server here does not answer).
//
//     move_pointer X Y
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: move_pointer X Y\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "move_pointer: %s\n", SDL_GetError());
        return 1;
    }
    const int moved = SDL_WarpMouseGlobal(std::atoi(argv[1]), std::atoi(argv[2]));
    if (moved != 0) std::fprintf(stderr, "move_pointer: %s\n", SDL_GetError());
    SDL_Quit();
    return moved == 0 ? 0 : 1;
}
