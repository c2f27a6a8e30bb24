/*
 * Turns SDL controller events into the window events a keyboard or mouse would give, so a D-pad
 * press or a pushed stick arrives as a key. TranslateGamepadEvent is the way in: it opens and
 * closes pads as SDL reports them, and maps buttons and the left stick through KeyEvent, which
 * also records the key in the table GamepadKeys hands out. That table and the two stick directions
 * are shared by all pads. GamepadStick bypasses events and reads the open pads directly. The
 * virtual pad is a joystick registered with SDL, so what is set on it comes back through SDL like
 * a real pad's input.
 */
#include "platform/gamepad.h"

#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "platform/gamepad_events.h"
#include "platform/keys.h"

namespace {

constexpr int MAX_PADS = 4;
// Applied to each axis on its own, out of a full range of about 32767: 11999 counts as centred,
// 12000 as a push.
constexpr Sint16 STICK_DEAD_ZONE = 12000;

SDL_GameController* pads[MAX_PADS] = {};
// Indexed by scan code, 0x80 while the key is down and 0 otherwise.
u8 pad_keys[256];
bool pointer_mode = false;
// The direction each stick axis presses: -1, 0 or 1.
int stick_x_dir = 0;
int stick_y_dir = 0;

SDL_Joystick* virtual_stick = nullptr;
int virtual_index = -1;

// Ties a pad button to the key it acts as; a scan of 0 means the button presses no key.
struct ButtonKey {
    SDL_GameControllerButton button;
    i32 scan;
    const char* name;  // for the virtual pad
};
constexpr ButtonKey kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SCAN_LEFT, "left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SCAN_RIGHT, "right"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SCAN_UP, "up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SCAN_DOWN, "down"},
    {SDL_CONTROLLER_BUTTON_A, SCAN_SPACE, "a"},
    {SDL_CONTROLLER_BUTTON_X, SCAN_RIGHT_CTRL, "x"},
    {SDL_CONTROLLER_BUTTON_B, SCAN_RIGHT_CTRL, "b"},
    {SDL_CONTROLLER_BUTTON_Y, SCAN_Z, "y"},
    {SDL_CONTROLLER_BUTTON_START, SCAN_ESCAPE, "start"},
    {SDL_CONTROLLER_BUTTON_BACK, 0, "back"},
};

const ButtonKey* FindButton(Uint8 button) {
    for (const ButtonKey& b : kButtons)
        if (b.button == button) return &b;
    return nullptr;
}

bool ControllerStarted() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void OpenPad(int device_index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // A pad that already has a slot is not opened again, so it never holds two.
    for (SDL_GameController* pad : pads)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    // With every slot taken the new pad is ignored. A failed open stores null, which leaves the
    // slot free for the next pad.
    for (SDL_GameController*& pad : pads) {
        if (pad) continue;
        pad = SDL_GameControllerOpen(device_index);
        return;
    }
}

void ClosePad(SDL_JoystickID id) {
    for (SDL_GameController*& pad : pads) {
        if (!pad || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) continue;
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    // A pad pulled out mid-step lets go of everything it held.
    ReleaseGamepadKeys();
}

bool KeyEvent(i32 scan, bool down, WindowEvent* out) {
    // An unknown scan code is turned away before the table or the event is touched.
    const KeyInfo* key = KeyFromScan(scan);
    if (!key) return false;
    pad_keys[scan] = down ? 0x80 : 0;
    out->type = down ? EVENT_KEY_DOWN : EVENT_KEY_UP;
    out->scan = scan;
    out->vkey = key->vkey;
    return true;
}

// A stick axis crossed into another direction: the old key goes up
// quietly, the new one comes down as a key event.
bool StickEvent(int* dir, int new_dir, i32 minus_scan, i32 plus_scan, WindowEvent* out) {
    // Axis events come for every small movement, so only a change of direction goes on; a held
    // stick gives one key down and no repeats.
    if (new_dir == *dir) return false;
    // One call can return only one event, so a flick from left to right (-1 to 1) clears the left
    // key in the table and reports just the right key going down.
    if (*dir) pad_keys[*dir < 0 ? minus_scan : plus_scan] = 0;
    const int old_dir = *dir;
    *dir = new_dir;
    if (new_dir) return KeyEvent(new_dir < 0 ? minus_scan : plus_scan, true, out);
    // Back at the centre, the key to let go is the one the previous direction pressed, hence
    // old_dir.
    return KeyEvent(old_dir < 0 ? minus_scan : plus_scan, false, out);
}

int Direction(Sint16 value) {
    if (value <= -STICK_DEAD_ZONE) return -1;
    if (value >= STICK_DEAD_ZONE) return 1;
    return 0;
}

}  // namespace

// True only when `out` holds an event to pass on; pads coming and going are dealt with here and
// give false.
bool TranslateGamepadEvent(const SDL_Event& e, WindowEvent* out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, which is why OpenPad and ClosePad take different arguments.
            OpenPad(e.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const ButtonKey* button = FindButton(e.cbutton.button);
            if (!button || !button->scan) return false;
            // In pointer mode A is the left mouse button instead of space. The key table is not
            // changed and the event's x and y are left as they were.
            if (pointer_mode && button->button == SDL_CONTROLLER_BUTTON_A) {
                out->type = down ? EVENT_BUTTON_DOWN : EVENT_BUTTON_UP;
                out->button = 1;
                return true;
            }
            return KeyEvent(button->scan, down, out);
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                return StickEvent(&stick_x_dir, Direction(e.caxis.value), SCAN_LEFT, SCAN_RIGHT, out);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                return StickEvent(&stick_y_dir, Direction(e.caxis.value), SCAN_UP, SCAN_DOWN, out);
            return false;
        default:
            return false;
    }
}

const u8* GamepadKeys() { return pad_keys; }

void ReleaseGamepadKeys() {
    std::memset(pad_keys, 0, sizeof pad_keys);
    // The directions must be cleared along with the table: a stick still held left would otherwise
    // match its old direction and never press its key again.
    stick_x_dir = stick_y_dir = 0;
}

void StartGamepads() {
    // Start-up is tried once, so a failure is reported a single time however often this is called.
    static bool tried = false;
    if (tried) return;
    tried = true;
    // Pads are welcome but not needed.
    if (!ControllerStarted()) std::fprintf(stderr, "abuzelbo: no gamepads: %s\n", SDL_GetError());
}

i32 GamepadCount() {
    i32 count = 0;
    for (SDL_GameController* pad : pads) count += pad != nullptr;
    return count;
}

void SetGamepadPointerMode(bool on) { pointer_mode = on; }

bool GamepadPointerMode() { return pointer_mode; }

void GamepadStick(f32* x, f32* y) {
    Sint16 best_x = 0, best_y = 0;
    for (SDL_GameController* pad : pads) {
        if (!pad || LiveInputShut()) continue;
        const Sint16 px = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const Sint16 py = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        // The stick pushed furthest wins, by the sum of both axes: (13000, 13000) makes 26000 and
        // beats (20000, 0). On a tie the earlier slot stays.
        if (SDL_abs(px) + SDL_abs(py) > SDL_abs(best_x) + SDL_abs(best_y)) {
            best_x = px;
            best_y = py;
        }
    }
    *x = Direction(best_x) ? static_cast<f32>(best_x) / 32767.0f : 0.0f;
    *y = Direction(best_y) ? static_cast<f32>(best_y) / 32767.0f : 0.0f;
}

bool AttachVirtualGamepad() {
    if (virtual_stick) return true;
    if (!ControllerStarted()) return false;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Abu Zelbo virtual pad";
    virtual_index = SDL_JoystickAttachVirtualEx(&desc);
    if (virtual_index < 0) return false;
    // The index from attaching is kept as well as the opened joystick, since detaching needs it.
    virtual_stick = SDL_JoystickOpen(virtual_index);
    return virtual_stick != nullptr;
}

void DetachVirtualGamepad() {
    if (!virtual_stick) return;
    // The joystick is closed before its device is detached, and both variables are reset so that a
    // later attach starts afresh.
    SDL_JoystickClose(virtual_stick);
    SDL_JoystickDetachVirtual(virtual_index);
    virtual_stick = nullptr;
    virtual_index = -1;
}

// Names are those in kButtons, in any letter case; false for an unknown name or when no virtual
// pad is attached.
bool SetVirtualGamepadButton(const char* name, bool down) {
    if (!virtual_stick || !name) return false;
    for (const ButtonKey& b : kButtons)
        if (strcasecmp(b.name, name) == 0)
            return SDL_JoystickSetVirtualButton(virtual_stick, b.button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
    return false;
}

bool SetVirtualGamepadStick(i32 x, i32 y) {
    if (!virtual_stick) return false;
    // Clamping comes before the narrowing cast: 40000 becomes 32767, where a bare cast would wrap
    // to -25536 and push the stick the opposite way.
    const auto clamp = [](i32 v) { return static_cast<Sint16>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    return SDL_JoystickSetVirtualAxis(virtual_stick, SDL_CONTROLLER_AXIS_LEFTX, clamp(x)) == 0 &&
           SDL_JoystickSetVirtualAxis(virtual_stick, SDL_CONTROLLER_AXIS_LEFTY, clamp(y)) == 0;
}
