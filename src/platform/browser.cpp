#include "platform/browser.h"

#include "platform/clock.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace {

bool presented_since_turn = false;
double last_turn_ms = 0;
void (*page_save)() = nullptr;
double last_save_ms = 0;
const char* (*page_state_source)() = nullptr;
bool first_picture_shown = false;
unsigned frames_shown = 0;

// A run on the virtual clock (a demo played back, a test) plays as fast
// as it can; the page still gets a turn this often.
constexpr double VIRTUAL_TURN_MS = 12;
// Turns that show nothing (an inactive window, a frame held back) let the
// page in at least this often.
constexpr double IDLE_TURN_MS = 50;
// A page may be closed without notice: the settings are saved this often
// (a save that changes nothing writes nothing).
constexpr double SAVE_EVERY_MS = 2000;

}  // namespace

EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

EM_ASYNC_JS(void, WaitMilliseconds, (int ms), {
    await new Promise(function(resolve) { setTimeout(resolve, ms); });
});

void GiveBrowserItsTurn() {
    const double now = emscripten_get_now();
    const double since = now - last_turn_ms;
    if (presented_since_turn && VirtualClockInUse()) {
        if (since < VIRTUAL_TURN_MS) return;
        WaitMilliseconds(0);
    } else if (presented_since_turn) {
        WaitForAnimationFrame();
    } else if (since >= IDLE_TURN_MS) {
        WaitMilliseconds(0);
    } else {
        return;
    }
    presented_since_turn = false;
    last_turn_ms = emscripten_get_now();
    if (page_save && last_turn_ms - last_save_ms >= SAVE_EVERY_MS) {
        last_save_ms = last_turn_ms;
        page_save();
    }
}

void NoteFramePresented() {
    // The page's time to its first picture, for the speed figures.
    if (!first_picture_shown) EM_ASM(Module['firstPictureMs'] = performance.now(););
    first_picture_shown = true;
    frames_shown++;
    presented_since_turn = true;
}

void SleepInBrowser(int ms) {
    WaitMilliseconds(ms > 0 ? ms : 0);
    presented_since_turn = false;
    last_turn_ms = emscripten_get_now();
}

void SetPageSaveHandler(void (*save)()) { page_save = save; }

// The page calls this from its "pagehide" and "visibilitychange" handlers.
extern "C" EMSCRIPTEN_KEEPALIVE void zelbo_page_hidden() {
    if (page_save) page_save();
}

void SetPageStateSource(const char* (*source)()) { page_state_source = source; }

// Frames shown since the start, for the page's speed figures.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned zelbo_frames_shown() { return frames_shown; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* zelbo_state() { return page_state_source ? page_state_source() : ""; }

EM_JS(void, TellPageOfEnd, (int code), {
    if (Module['onExit']) Module['onExit'](code);
});

void EndPageRun(int code) { TellPageOfEnd(code); }

void PersistConfigDir() {
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error) console.warn('abuzelbo: the settings were not stored: ' + error);
        });
    });
}

#else

void GiveBrowserItsTurn() {}
void NoteFramePresented() {}
void SleepInBrowser(int) {}
void SetPageSaveHandler(void (*)()) {}
void PersistConfigDir() {}
void SetPageStateSource(const char* (*)()) {}
void EndPageRun(int) {}

#endif
