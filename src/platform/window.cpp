#include "platform/window.h"

#include <SDL.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "platform/present_internal.h"
#include "platform/processes.h"
#include "platform/sdl_window.h"
#include "platform/surface.h"
#include "platform/tool_window.h"

// Last: Xlib's headers come with it, and their short macro names.
#include <SDL_syswm.h>

namespace {

bool started = false;
bool headless = false;
SDL_Window* window = nullptr;

bool DisplayNamed() {
#ifdef __EMSCRIPTEN__
    return true;  // a page always has its canvas
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (getenv(name) && *getenv(name)) return true;
    return false;
#endif
}

bool DrawsIntoMemory(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void NeedDisplay() {
    std::fprintf(stderr,
                 "abuzelbo: no display to open a window on: the game needs a desktop session "
                 "(DISPLAY for X11 or WAYLAND_DISPLAY for Wayland)\n");
}

// A closed terminal (SIGHUP) ends the game as SIGTERM does: SDL turns that
// into a quit request, and the game saves on its way out. A SIGHUP that
// was ignored when we started (nohup) stays ignored.
void HangUpAsTerminate(int) { raise(SIGTERM); }

void EndOnHangUpLikeTerminate() {
    struct sigaction term {}, hup {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) return;
    if (sigaction(SIGHUP, nullptr, &hup) != 0 || hup.sa_handler != SIG_DFL) return;
    struct sigaction on_hup {};
    on_hup.sa_handler = HangUpAsTerminate;
    sigemptyset(&on_hup.sa_mask);
    sigaction(SIGHUP, &on_hup, nullptr);
}

}  // namespace

SDL_Window* GameSdlWindow() { return window; }

bool StartPlatform(bool run_headless) {
    if (started) return true;
    headless = run_headless;
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No window of a headless run ever has the system's focus, which
        // SDL wants before it passes on a pad's events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    // The desktop groups and names the window by this class.
    setenv("SDL_VIDEO_X11_WMCLASS", "abuzelbo", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "abuzelbo", 0);
    // Closing the window is a request the game answers itself (it may ask
    // first), not an order to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a display SDL would fall back on a driver that draws into
    // memory, and the game would wait for ever behind a dialog no one sees.
    // A driver named in SDL_VIDEODRIVER is the user's own choice.
    const bool driver_asked = getenv("SDL_VIDEODRIVER") && *getenv("SDL_VIDEODRIVER");
    if (!headless && !driver_asked && !DisplayNamed()) {
        NeedDisplay();
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "abuzelbo: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    if (!headless && !driver_asked && DrawsIntoMemory(SDL_GetCurrentVideoDriver())) {
        NeedDisplay();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    EndOnHangUpLikeTerminate();
    // Pads are opened later (StartGamepads), once the first picture is up.
    // A second start of the game hands over to this one.
    if (!headless) ListenForFrontRequests();
    // Keys come as key events; no text entry or input method is wanted.
    SDL_StopTextInput();
    SetPresentFunction(PresentPrimarySurface);
    started = true;
    return true;
}

void AnswerFrontRequest() {
    if (!TakeFrontRequest()) return;
    if (window) {
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    }
    RaiseToolWindows();
}

void StopPlatform() {
    // The window goes, so a full-screen display gives the desktop back at
    // once. SDL itself is left running: shutting it down unloads the window
    // system's libraries while they still hold memory, which leak checkers
    // then report; the end of the process releases all of it anyway. A
    // page's window is its canvas, which keeps the last picture.
#ifndef __EMSCRIPTEN__
    DestroyGameWindow();
#endif
    // A later start (tests do that) chooses headless or not anew.
    started = false;
}

bool PlatformHeadless() { return headless; }

// Sound is not asked for: a machine without a sound device plays silently
// (the mixer says so when it starts).
bool PlatformMediaReady() { return started && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool CreateGameWindow(const char* title, i32 width, i32 height, bool resizable) {
    if (window) return true;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              flags);
    if (!window) {
        std::fprintf(stderr, "abuzelbo: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

namespace {

// A hidden window's new client size is only kept, and given to the window
// when it is shown: SDL waits for the window manager's answer to each size
// it asks for an X11 window (several round trips to the display), and the
// start-up sizes its window twice before it shows it, the second time back
// to the size it was made with.
bool size_kept = false;
int kept_width = 0;
int kept_height = 0;

void GiveKeptSize() {
    if (!size_kept) return;
    size_kept = false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w != kept_width || h != kept_height) SDL_SetWindowSize(window, kept_width, kept_height);
}

void ClientSize(int* w, int* h) {
    if (size_kept) {
        *w = kept_width;
        *h = kept_height;
    } else {
        SDL_GetWindowSize(window, w, h);
    }
}

}  // namespace

void DestroyGameWindow() {
    if (!window) return;
    ReleasePresentation();
    SDL_DestroyWindow(window);
    window = nullptr;
    size_kept = false;
}

bool GameWindowExists() { return window != nullptr; }

namespace {

// The icons the window was given, kept to give them again.
struct IconPixels {
    const u32* large;
    i32 large_width, large_height;
    const u32* small;
    i32 small_width, small_height;
};
IconPixels icons = {};

}  // namespace

// SDL gives an X11 window one icon; _NET_WM_ICON holds any number of sizes
// one after the other (width, height, then the pixels, each a long), and
// the window manager takes the one it needs. Xlib is SDL's own, already
// loaded by its X11 driver, so it is looked up rather than linked. SDL
// makes the window anew when a renderer needs it and puts back its one
// icon, so the renderer sets the sizes again when it has been made. An SDL
// built without X11 (a browser's) has no such window to give them to.
void SetX11IconSizes() {
#ifdef SDL_VIDEO_DRIVER_X11
    if (!window || !icons.large || !icons.small) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return;
    using InternAtomFn = Atom (*)(Display*, const char*, Bool);
    using ChangePropertyFn = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    using FlushFn = int (*)(Display*);
    const auto intern_atom = reinterpret_cast<InternAtomFn>(SDL_LoadFunction(xlib, "XInternAtom"));
    const auto change_property = reinterpret_cast<ChangePropertyFn>(SDL_LoadFunction(xlib, "XChangeProperty"));
    const auto flush = reinterpret_cast<FlushFn>(SDL_LoadFunction(xlib, "XFlush"));
    if (intern_atom && change_property && flush) {
        std::vector<long> words;
        for (const auto& [pixels, w, h] : {std::tuple{icons.large, icons.large_width, icons.large_height},
                                           std::tuple{icons.small, icons.small_width, icons.small_height}}) {
            words.push_back(w);
            words.push_back(h);
            for (i32 i = 0; i < w * h; i++) words.push_back(static_cast<long>(pixels[i]));
        }
        Display* display = info.info.x11.display;
        const Atom net_wm_icon = intern_atom(display, "_NET_WM_ICON", False);
        change_property(display, info.info.x11.window, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(words.data()), static_cast<int>(words.size()));
        flush(display);
    }
    SDL_UnloadObject(xlib);
#endif
}

void SetGameWindowIcons(const u32* large, i32 large_width, i32 large_height, const u32* small, i32 small_width,
                        i32 small_height) {
    if (!window || !large || !small) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<u32*>(large), large_width, large_height, 32,
                                                           large_width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    icons = {large, large_width, large_height, small, small_width, small_height};
    SetX11IconSizes();
}

void SetGameWindowTitle(const char* title) {
    if (window) SDL_SetWindowTitle(window, title ? title : "");
}

const char* GameWindowTitle() { return window ? SDL_GetWindowTitle(window) : ""; }

void ShowGameWindow(bool show) {
    if (!window) return;
    if (show) {
        GiveKeptSize();
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

void MaximizeGameWindow() {
    if (!window) return;
    GiveKeptSize();
    SDL_ShowWindow(window);
    SDL_MaximizeWindow(window);
}

void SetGameWindowClientSize(i32 width, i32 height) {
    if (!window || width < 1 || height < 1) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & SDL_WINDOW_HIDDEN) && !(flags & SDL_WINDOW_MAXIMIZED)) {
        size_kept = true;
        kept_width = width;
        kept_height = height;
        return;
    }
    if (flags & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window);
    // SDL keeps the top-left corner when the size changes.
    SDL_SetWindowSize(window, width, height);
}

bool GetGameWindowClientSize(i32* width, i32* height) {
    if (!window) return false;
    int w = 0, h = 0;
    ClientSize(&w, &h);
    *width = w;
    *height = h;
    return true;
}

bool GetGameWindowRect(i32* left, i32* top, i32* right, i32* bottom) {
    if (!window) return false;
    int x = 0, y = 0, w = 0, h = 0;
    int border_top = 0, border_left = 0, border_bottom = 0, border_right = 0;
    SDL_GetWindowPosition(window, &x, &y);
    ClientSize(&w, &h);
    // Not every system knows its frame sizes; then the client area stands in.
    SDL_GetWindowBordersSize(window, &border_top, &border_left, &border_bottom, &border_right);
    *left = x - border_left;
    *top = y - border_top;
    *right = x + w + border_right;
    *bottom = y + h + border_bottom;
    return true;
}

bool GameWindowMaximized() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED); }

bool GameWindowMinimized() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED); }

void SetGameWindowFullscreen(bool fullscreen) {
    if (!window) return;
    // Full screen is a request to the window manager. With none, nothing
    // would move the window while SDL takes it for the size of the display,
    // so it is laid over the display by hand, and put back afterwards. A
    // window manager frames its windows, which tells one is there.
    static bool laid_by_hand = false;
    static int windowed_x = 0, windowed_y = 0;
    GiveKeptSize();
    if (!fullscreen) {
        SDL_SetWindowFullscreen(window, 0);
        if (laid_by_hand) {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowPosition(window, windowed_x, windowed_y);
        }
        laid_by_hand = false;
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed = SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
                        (top | left | bottom | right) != 0;
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    laid_by_hand = !framed && SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0;
    if (laid_by_hand) {
        ChoosePresentRouteNow();
        SDL_GetWindowPosition(window, &windowed_x, &windowed_y);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GameWindowFullscreen() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP); }

void SetGameWindowResizable(bool resizable) {
    if (window) SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
}

bool GetGameWindowClientOrigin(i32* x, i32* y) {
    if (!window) return false;
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    *x = left;
    *y = top;
    return true;
}

void WarpPointerInWindow(i32 x, i32 y) {
    if (window && !headless) SDL_WarpMouseInWindow(window, x, y);
}
