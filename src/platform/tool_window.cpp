/*
 * Keeps up to two SDL windows, each showing an 8-bit picture, and turns SDL's events into
 * ToolEvents. The state is one slot per window in a shared table, which a call reaches by index
 * and an SDL event through its window id. A picture goes from indices through its palette into a
 * texture that is then drawn; a copy of the indices stays behind for saving and the texture for
 * redrawing. A window must be opened before it can show anything, and NextToolEvent has to be
 * called regularly, since uncovered windows are redrawn while it handles events.
 */
#include "platform/tool_window.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/png_file.h"
#include "platform/window.h"

namespace {

// One slot of the table. A null window means the slot is closed; the renderer belongs to the
// window and the texture to the renderer.
struct ToolWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    i32 texture_width = 0;
    i32 texture_height = 0;
    // The last picture shown, for screenshots.
    std::vector<u8> pixels;
    // Also the size at which Repaint draws the texture, so it follows the picture and not the
    // window.
    i32 width = 0;
    i32 height = 0;
    u8 palette[768] = {};
};

ToolWindow tools[TOOL_WINDOWS];

bool Valid(i32 which) { return which >= 0 && which < TOOL_WINDOWS; }

// Returns -1 for an id that belongs to no open tool window. Closed slots are skipped, because SDL
// gives id 0 for a null window and an event with id 0 would match them.
i32 WhichWindow(Uint32 id) {
    for (i32 i = 0; i < TOOL_WINDOWS; i++)
        if (tools[i].window && SDL_GetWindowID(tools[i].window) == id) return i;
    return -1;
}

// Reuses the texture while the size stays the same. SDL_LockTexture works only on a streaming
// texture, hence the access mode. After a failure the texture is null and the size 0, so the next
// call tries again.
bool MakeTexture(ToolWindow& tool, i32 width, i32 height) {
    if (tool.texture && tool.texture_width == width && tool.texture_height == height) return true;
    if (tool.texture) SDL_DestroyTexture(tool.texture);
    tool.texture =
        SDL_CreateTexture(tool.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    tool.texture_width = tool.texture ? width : 0;
    tool.texture_height = tool.texture ? height : 0;
    return tool.texture != nullptr;
}

// Shows the last picture again from its texture.
void Repaint(ToolWindow& tool) {
    if (!tool.renderer || !tool.texture) return;
    // The target has the picture's own size, so nothing is stretched; a larger window stays black
    // around it.
    const SDL_Rect target = {0, 0, tool.width, tool.height};
    SDL_SetRenderDrawColor(tool.renderer, 0, 0, 0, 255);
    SDL_RenderClear(tool.renderer);
    SDL_RenderCopy(tool.renderer, tool.texture, nullptr, &target);
    SDL_RenderPresent(tool.renderer);
}

// Fills *out and returns true only for an event the caller should see. On false *out may be partly
// filled and must not be used.
bool Translate(const SDL_Event& e, ToolEvent* out) {
    *out = ToolEvent{};
    switch (e.type) {
        case SDL_QUIT:
            out->type = TOOL_EVENT_QUIT;
            return true;
        case SDL_WINDOWEVENT:
            out->which = WhichWindow(e.window.windowID);
            // A window uncovered (the dialog folding or moving off the
            // splash) is drawn again: without a compositor nothing keeps
            // what was under the other window.
            if (out->which >= 0 && e.window.event == SDL_WINDOWEVENT_EXPOSED) Repaint(tools[out->which]);
            if (out->which < 0 || e.window.event != SDL_WINDOWEVENT_CLOSE) return false;
            out->type = TOOL_EVENT_CLOSE;
            return true;
        case SDL_MOUSEMOTION:
            out->which = WhichWindow(e.motion.windowID);
            out->type = TOOL_EVENT_MOVE;
            out->x = e.motion.x;
            out->y = e.motion.y;
            return out->which >= 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            out->which = WhichWindow(e.button.windowID);
            out->type = e.type == SDL_MOUSEBUTTONDOWN ? TOOL_EVENT_BUTTON_DOWN : TOOL_EVENT_BUTTON_UP;
            out->x = e.button.x;
            out->y = e.button.y;
            return out->which >= 0;
        case SDL_MOUSEWHEEL:
            out->which = WhichWindow(e.wheel.windowID);
            out->type = TOOL_EVENT_WHEEL;
            // A flipped wheel reports the opposite sign: -1 becomes 1, so up stays positive.
            out->y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            return out->which >= 0;
        case SDL_KEYDOWN: {
            out->which = WhichWindow(e.key.windowID);
            const KeyInfo* key = KeyFromSdlScancode(e.key.keysym.scancode);
            if (out->which < 0 || !key) return false;
            out->type = TOOL_EVENT_KEY_DOWN;
            out->vkey = key->vkey;
            out->ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool DesktopSize(i32* width, i32* height) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    *width = bounds.w;
    *height = bounds.h;
    return true;
}

bool OpenToolWindow(i32 which, const char* title, i32 x, i32 y, i32 width, i32 height, bool borderless) {
    if (!Valid(which)) return false;
    // Reopening replaces the old window, and its kept picture goes with it.
    CloseToolWindow(which);
    ToolWindow& tool = tools[which];
    const Uint32 flags = borderless ? SDL_WINDOW_BORDERLESS : 0;
    tool.window = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!tool.window) return false;
    tool.renderer = SDL_CreateRenderer(tool.window, -1, 0);
    if (!tool.renderer) {
        CloseToolWindow(which);
        return false;
    }
    return true;
}

void CloseToolWindow(i32 which) {
    if (!Valid(which)) return;
    ToolWindow& tool = tools[which];
    // The order matters: destroying a renderer also frees its textures, so the texture has to go
    // first.
    if (tool.texture) SDL_DestroyTexture(tool.texture);
    if (tool.renderer) SDL_DestroyRenderer(tool.renderer);
    if (tool.window) SDL_DestroyWindow(tool.window);
    // Clearing the pointers makes a second close harmless; the kept picture is dropped too.
    tool = ToolWindow{};
}

void RaiseToolWindows() {
    for (ToolWindow& tool : tools)
        if (tool.window) SDL_RaiseWindow(tool.window);
}

bool ToolWindowOpen(i32 which) { return Valid(which) && tools[which].window; }

void SetToolWindowSize(i32 which, i32 width, i32 height) {
    if (ToolWindowOpen(which)) SDL_SetWindowSize(tools[which].window, width, height);
}

void SetToolWindowPosition(i32 which, i32 x, i32 y) {
    if (ToolWindowOpen(which)) SDL_SetWindowPosition(tools[which].window, x, y);
}

bool ToolWindowPlace(i32 which, i32* x, i32* y, i32* width, i32* height) {
    if (!ToolWindowOpen(which)) return false;
    int left = 0, top = 0, w = 0, h = 0;
    SDL_GetWindowPosition(tools[which].window, &left, &top);
    SDL_GetWindowSize(tools[which].window, &w, &h);
    *x = left;
    *y = top;
    *width = w;
    *height = h;
    return true;
}

// The indices are copied before the texture is touched, so a picture that could not be drawn can
// still be saved.
bool PresentToolWindow(i32 which, const u8* pixels, i32 width, i32 height, i32 pitch, const u8 palette[768]) {
    if (!ToolWindowOpen(which) || !pixels || width < 1 || height < 1) return false;
    ToolWindow& tool = tools[which];
    tool.width = width;
    tool.height = height;
    tool.pixels.resize(static_cast<std::size_t>(width) * height);
    // Rows are stored without padding: with width 3 and pitch 4, row 2 is read from byte 8 and
    // stored at byte 6.
    for (i32 y = 0; y < height; y++)
        std::memcpy(&tool.pixels[static_cast<std::size_t>(y) * width], pixels + static_cast<std::size_t>(y) * pitch,
                    width);
    std::memcpy(tool.palette, palette, sizeof tool.palette);
    if (!MakeTexture(tool, width, height)) return false;
    void* dest = nullptr;
    int dest_pitch = 0;
    if (SDL_LockTexture(tool.texture, nullptr, &dest, &dest_pitch) != 0) return false;
    for (i32 y = 0; y < height; y++) {
        // The texture's rows may be longer than width * 4 bytes, so each one is found through
        // dest_pitch.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<u8*>(dest) + static_cast<std::size_t>(y) * dest_pitch);
        const u8* src = pixels + static_cast<std::size_t>(y) * pitch;
        for (i32 x = 0; x < width; x++) {
            // Three bytes a colour: index 2 starts at byte 6. Red 255, green 128, blue 0 becomes
            // 0xFFFF8000.
            const u8* c = palette + src[x] * 3;
            row[x] = 0xFF000000u | (Uint32{c[0]} << 16) | (Uint32{c[1]} << 8) | Uint32{c[2]};
        }
    }
    SDL_UnlockTexture(tool.texture);
    Repaint(tool);
    return true;
}

bool SaveToolWindowPicture(i32 which, const char* path) {
    if (!Valid(which) || tools[which].pixels.empty()) return false;
    const ToolWindow& tool = tools[which];
    std::string error;
    // The kept rows are packed, so the width serves as the pitch.
    return WritePng8(path, tool.width, tool.height, tool.pixels.data(), tool.width, tool.palette, &error);
}

bool NextToolEvent(ToolEvent* event, i32 wait_ms) {
    AnswerFrontRequest();
    SDL_Event e;
    // Events that Translate turns down are taken off the queue and lost, including those of other
    // windows.
    while (SDL_PollEvent(&e))
        if (Translate(e, event)) return true;
    // Only one event is waited for; if it is not one to report, the call returns false before
    // wait_ms is over.
    if (wait_ms > 0 && SDL_WaitEventTimeout(&e, wait_ms) && Translate(e, event)) return true;
    return false;
}

// Queues a move, a press and a release, which come back through NextToolEvent like real input.
bool PostToolClick(i32 which, i32 x, i32 y) {
    if (!ToolWindowOpen(which)) return false;
    const Uint32 id = SDL_GetWindowID(tools[which].window);
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    bool posted = SDL_PushEvent(&e) == 1;
    for (const Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        e = SDL_Event{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        // The push stands before posted, so the release is still queued when an earlier push
        // failed.
        posted = SDL_PushEvent(&e) == 1 && posted;
    }
    return posted;
}

bool CopyTextToClipboard(const char* text) { return text && SDL_SetClipboardText(text) == 0; }

// Only queues the request; the window stays open until CloseToolWindow is called.
bool PostToolClose(i32 which) {
    if (!ToolWindowOpen(which)) return false;
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(tools[which].window);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return SDL_PushEvent(&e) == 1;
}
