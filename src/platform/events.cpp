/*
 * Turns SDL's events into the game's window events and hands them out one at a time, keeping a
 * table of held keys on the way. Live events and posted ones share SDL's queue, so they come out
 * in one order; posted ones are wrapped by Push and unwrapped by Translate, which lets live input
 * be shut out while scripted input goes on. WindowEventWaiting fills a single pending slot and
 * NextWindowEvent empties it. Key and focus state change as events are translated, not as they are
 * posted.
 */
#include "platform/events.h"

#include <SDL.h>

#include <array>
#include <cstring>

#include "platform/browser.h"
#include "platform/gamepad_events.h"
#include "platform/keys.h"
#include "platform/sdl_window.h"
#include "platform/window.h"

namespace {

// Posted events travel through the system's queue under a type of our
// own, in step with everything else that comes in, and are unwrapped when
// taken; that is how a live event is told from a posted one. The queue is
// first in, first out, so a ring holds the posted events in their order,
// each under the number its wrapper carries (a wrapper some other reader
// of the queue took is skipped over, not paired with the wrong event).
struct PostedEvent {
    // Equals the code in the wrapper's user event; Translate pairs the two by it.
    Sint32 number;
    SDL_Event event;
};
constexpr size_t POSTED_RING_SIZE = 1024;
std::array<PostedEvent, POSTED_RING_SIZE> posted_ring;
// The oldest event lies at posted_head and the rest follow, wrapping at the end: with head 1023
// and count 2 they are in slots 1023 and 0.
size_t posted_head = 0;
size_t posted_count = 0;
Uint32 next_posted_number = 0;
// Stays 0 until the first Push registers a type with SDL.
Uint32 posted_type = 0;
bool live_input_shut = false;

// While this is set, pending holds an event not yet handed out and the queue is not read, so
// nothing overwrites it.
bool have_pending = false;
WindowEvent pending;
// Indexed by the game's scan codes; 0x80 means held, 0 means up.
u8 keys_down[256];
bool window_focused = false;
// Losing the focus clears this and gaining it does not set it again, so the game must call
// AcquireKeyboard after each return.
bool keyboard_held = false;

Uint32 WindowId() {
    SDL_Window* window = GameSdlWindow();
    return window ? SDL_GetWindowID(window) : 0;
}

// Id 0 passes because events posted while there is no window carry it.
bool ForOurWindow(Uint32 id) { return id == 0 || id == WindowId(); }

bool TranslateWindowEvent(const SDL_WindowEvent& e, WindowEvent* out) {
    if (!ForOurWindow(e.windowID)) return false;
    switch (e.event) {
        case SDL_WINDOWEVENT_RESTORED:
            // Back from the task bar with the focus it never lost.
            if (!GameSdlWindow() || !(SDL_GetWindowFlags(GameSdlWindow()) & SDL_WINDOW_INPUT_FOCUS)) return false;
            [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            window_focused = true;
            out->type = EVENT_ACTIVATE;
            out->active = 1;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:  // some desktops keep the focus on a minimised window
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases that happen while another window has the focus never arrive here, so
            // keys held at this moment would otherwise stay down.
            std::memset(keys_down, 0, sizeof keys_down);
            ReleaseGamepadKeys();
            window_focused = false;
            keyboard_held = false;
            out->type = EVENT_ACTIVATE;
            out->active = 0;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            out->type = EVENT_PAINT;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            out->type = EVENT_CLOSE;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out->type = EVENT_SIZE;
            out->width = e.data1;
            out->height = e.data2;
            return true;
        case SDL_WINDOWEVENT_MOVED:
            out->type = EVENT_MOVE;
            out->x = e.data1;
            out->y = e.data2;
            return true;
        default:
            return false;
    }
}

bool TranslateKey(const SDL_KeyboardEvent& e, WindowEvent* out) {
    if (!ForOurWindow(e.windowID)) return false;
    const KeyInfo* key = KeyFromSdlScancode(e.keysym.scancode);
    if (!key) return false;
    const bool down = e.type == SDL_KEYDOWN;
    keys_down[key->scan] = down ? 0x80 : 0;
    out->type = down ? EVENT_KEY_DOWN : EVENT_KEY_UP;
    out->scan = key->scan;
    out->vkey = key->vkey;
    // Scripted keys carry no modifier bits; the table knows what is held.
    out->alt = (e.keysym.mod & KMOD_ALT) || keys_down[SCAN_LEFT_ALT] || keys_down[SCAN_RIGHT_ALT];
    return true;
}

i32 ButtonNumber(Uint8 sdl_button) {
    if (sdl_button == SDL_BUTTON_LEFT) return 1;
    if (sdl_button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

// The player's own input, which a demo's playback keeps out.
bool IsLiveInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED;
        default:
            return false;
    }
}

bool TranslateTaken(const SDL_Event& e, WindowEvent* out);

// Turns one SDL event into a window event; false for events the game
// does not handle.
bool Translate(const SDL_Event& e, WindowEvent* out) {
    if (posted_type && e.type == posted_type) {
        // Numbers rise in posting order, so entries ahead of the match belong to wrappers that
        // never got here: if 7 was lost and 8 arrives, 7 is dropped and 8 is translated. The
        // unwrapped event skips the live input check below.
        while (posted_count > 0) {
            const PostedEvent taken = posted_ring[posted_head];
            posted_head = (posted_head + 1) % POSTED_RING_SIZE;
            posted_count--;
            if (taken.number == e.user.code) return TranslateTaken(taken.event, out);
        }
        return false;
    }
    // Focus changes are held back too, so a demo's key table and keyboard hold survive the player
    // switching windows. Quit, close, paint, size and move still pass.
    if (live_input_shut && IsLiveInput(e)) return false;
    return TranslateTaken(e, out);
}

// Clears out before anything else, even when it then returns false, so callers pass the pending
// slot only while it is empty.
bool TranslateTaken(const SDL_Event& e, WindowEvent* out) {
    *out = WindowEvent{};
    switch (e.type) {
        case SDL_QUIT:
            out->type = EVENT_QUIT;
            return true;
        case SDL_WINDOWEVENT:
            return TranslateWindowEvent(e.window, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return TranslateKey(e.key, out);
        case SDL_TEXTINPUT:
            if (!ForOurWindow(e.text.windowID)) return false;
            out->type = EVENT_TEXT;
            SDL_strlcpy(out->text, e.text.text, sizeof out->text);
            return true;
        case SDL_MOUSEMOTION:
            if (!ForOurWindow(e.motion.windowID)) return false;
            out->type = EVENT_MOUSE_MOVE;
            out->x = e.motion.x;
            out->y = e.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!ForOurWindow(e.button.windowID)) return false;
            out->button = ButtonNumber(e.button.button);
            // Buttons other than left and right are dropped.
            if (!out->button) return false;
            out->type = e.type == SDL_MOUSEBUTTONDOWN ? EVENT_BUTTON_DOWN : EVENT_BUTTON_UP;
            out->x = e.button.x;
            out->y = e.button.y;
            return true;
        default:
            return TranslateGamepadEvent(e, out);
    }
}

bool Push(SDL_Event* e) {
    if (!posted_type) {
        posted_type = SDL_RegisterEvents(1);
        // SDL answers with this value when it has no event types left; going back to 0 lets the
        // next Push try again.
        if (posted_type == static_cast<Uint32>(-1)) {
            posted_type = 0;
            return false;
        }
    }
    // A full ring refuses the new event rather than overwrite one still waiting.
    if (posted_count == POSTED_RING_SIZE) return false;
    SDL_Event wrapper = {};
    wrapper.type = posted_type;
    wrapper.user.code = static_cast<Sint32>(next_posted_number);
    // SDL gives 1 only when the event was really queued. The ring and the number change after
    // that, so a refused wrapper leaves no entry behind.
    if (SDL_PushEvent(&wrapper) != 1) return false;
    posted_ring[(posted_head + posted_count) % POSTED_RING_SIZE] = {wrapper.user.code, *e};
    posted_count++;
    next_posted_number++;
    return true;
}

}  // namespace

// Eats events the game does not handle until one translates or the queue is empty. The browser
// gets its turn only when nothing is pending.
bool WindowEventWaiting() {
    AnswerFrontRequest();
    if (have_pending) return true;
    GiveBrowserItsTurn();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (Translate(e, &pending)) {
            have_pending = true;
            return true;
        }
    }
    return false;
}

bool WaitForWindowEvent(i32 ms) {
    if (WindowEventWaiting()) return true;
#ifdef __EMSCRIPTEN__
    // A page must never block: the browser delivers the input meanwhile.
    SleepInBrowser(ms);
#else
    SDL_Event e;
    // The event that ends the wait may be one the game ignores, so the call can return false
    // before ms has passed; the last line still looks through the rest of the queue.
    if (SDL_WaitEventTimeout(&e, ms) && Translate(e, &pending)) have_pending = true;
#endif
    return WindowEventWaiting();
}

bool NextWindowEvent(WindowEvent* event) {
    if (!WindowEventWaiting()) return false;
    *event = pending;
    have_pending = false;
    return true;
}

void ReadKeyboardTable(u8 table[256]) {
    const u8* pad = GamepadKeys();
    // A key counts as held when either the keyboard or the gamepad holds it.
    for (int i = 0; i < 256; i++) table[i] = keys_down[i] | pad[i];
}

bool AcquireKeyboard() {
    // Fails without the focus, and then also drops a hold taken earlier.
    keyboard_held = window_focused;
    return keyboard_held;
}

void UnacquireKeyboard() { keyboard_held = false; }

bool ReadKeyboard(u8 table[256]) {
    // The table is left untouched when the keyboard is not held.
    if (!keyboard_held) return false;
    ReadKeyboardTable(table);
    return true;
}

void EnableTextInput(bool on) {
    if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// The event takes the same path as a real key, so the key table changes when it is taken from the
// queue, not here.
bool PostKey(i32 scan, bool down) {
    const KeyInfo* key = KeyFromScan(scan);
    if (!key) return false;
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(key->sdl_scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    return Push(&e);
}

bool PostPointerMove(i32 x, i32 y) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
    return Push(&e);
}

bool PostButton(i32 button, bool down, i32 x, i32 y) {
    if (button != 1 && button != 2) return false;
    SDL_Event e = {};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = button == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return Push(&e);
}

bool PostCloseRequest() {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return Push(&e);
}

// Only the game's view of the focus changes, once the event is taken; false also clears the held
// keys and the keyboard hold, as a real loss does.
bool PostActivate(bool active) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = active ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return Push(&e);
}

bool PostText(const char* text) {
    if (!text) return false;
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    // Text longer than SDL's fixed field is cut to fit, and the post still succeeds.
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return Push(&e);
}

// The check is made as events are taken, so live input already queued is dropped as well, but an
// event already pending is still handed out.
void ShutLiveInput(bool shut) { live_input_shut = shut; }

bool LiveInputShut() { return live_input_shut; }
