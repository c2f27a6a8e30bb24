/*
 * Paints an options dialog into a canvas of palette indices, shows it in a tool window under the
 * splash, and turns mouse and key events into changes of the game's global options.
 * RunLaunchOptionsDialog owns the DialogState and points `dialog` at it; drawing and event
 * handling work through that pointer, so they may run only while it is set. Each turn draws
 * everything anew, calls the hook, then passes events to Handle, which hands chosen controls to
 * Act. Act writes the options directly, and Finish ends the loop with the answer. One table,
 * kControls, serves drawing, hit testing and the script lookups.
 */
#include "shell/launch_dialog.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/options.h"
#include "core/state.h"
#include "graphics/text.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/tool_window.h"
#include "shell/launch_splash.h"

// Nonzero while the whole dialog shows, 0 for just the top row of buttons. Each run starts it at
// 0, and it keeps its last value after the dialog closes.
i32 dialog_unfolded = 0;

namespace {

constexpr i32 DIALOG_WIDTH = 440;
constexpr i32 FULL_HEIGHT = 470;
constexpr i32 BUTTON_TOP = 12;
constexpr i32 BUTTON_HEIGHT = 28;
// Folded, the dialog ends half a button below the top row of buttons.
constexpr i32 FOLDED_HEIGHT = BUTTON_TOP + BUTTON_HEIGHT + BUTTON_HEIGHT / 2;
constexpr i32 SPLASH_GAP = 12;
// From this screen height up, the splash and the dialog stand apart. At 580 the splash starts at
// (580 - 400) / 5 = 36 and the dialog at 36 + 400 + 12 = 448, so folded it ends at 502.
constexpr i32 TALL_SCREEN = 580;
constexpr i32 WAIT_MS = 20;
constexpr i32 LINE_HEIGHT = 15;
constexpr i32 TAB_WIDTH = 56;

// Dialog colours: the palette entries of the dialog's picture.
enum : u8 { INK = 0, WHITE = 1, FACE = 2, SHADOW = 3, DARK = 4, FIELD = 5, MARK = 6 };
constexpr u8 kDialogPalette[7 * 3] = {0,   0,   0,   255, 255, 255, 212, 208, 200, 128, 128,
                                      128, 64,  64,  64,  255, 255, 255, 10,  36,  106};

// The right and bottom edges lie outside the box, here and in Fill: a box from 12 to 108 holds x =
// 12 to 107.
struct Box {
    i32 left, top, right, bottom;
    bool Contains(i32 x, i32 y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum ControlKind { BUTTON, RADIO, CHECK };

struct Control {
    const char* name;
    ControlKind kind;
    Box box;
    const char* label;
};

// The index here is the LaunchControl value, so the rows must keep that enum's order; the assert
// below compares just the counts. The first four rows, up to Quit, are the ones shown when folded.
// A null label marks the button whose text DrawControl picks by the folded state.
constexpr Control kControls[] = {
    {"windowed", BUTTON, {12, BUTTON_TOP, 108, BUTTON_TOP + BUTTON_HEIGHT}, "Windowed"},
    {"fullscreen", BUTTON, {116, BUTTON_TOP, 212, BUTTON_TOP + BUTTON_HEIGHT}, "Full Screen"},
    {"advanced", BUTTON, {220, BUTTON_TOP, 320, BUTTON_TOP + BUTTON_HEIGHT}, nullptr},
    {"quit", BUTTON, {328, BUTTON_TOP, 428, BUTTON_TOP + BUTTON_HEIGHT}, "Quit"},
    {"eastern", RADIO, {24, 76, 104, 92}, "Eastern"},
    {"western", RADIO, {112, 76, 200, 92}, "Western"},
    {"softblit", CHECK, {232, 76, 380, 92}, "Software blitting"},
    {"autospeed", CHECK, {232, 96, 380, 112}, "Auto speed correction"},
    {"colorreset", CHECK, {232, 116, 380, 132}, "Auto color reset"},
    {"mouseadjust", CHECK, {232, 136, 380, 152}, "Mouse correction"},
    {"restore", BUTTON, {24, 148, 174, 174}, "Restore defaults"},
};
static_assert(std::size(kControls) == LAUNCH_CONTROLS, "one entry for every control");
// The hot key beside each check box, in the order of the boxes.
constexpr const char* kCheckKeys[] = {"(F2)", "(F4)", "(F3)", "(F1)"};
static_assert(std::size(kCheckKeys) == LAUNCH_MOUSE_ADJUST - LAUNCH_SOFT_BLIT + 1, "one key for every check box");

constexpr Box kScoreGroup = {12, 60, 212, 104};
constexpr Box kTweakGroup = {220, 60, 428, 164};
constexpr Box kGuideGroup = {12, 184, 428, 458};
constexpr Box kGuideText = {20, 200, 404, 450};
constexpr Box kScrollBar = {406, 200, 420, 450};

// Lives on the stack of RunLaunchOptionsDialog for one run. The canvas has the unfolded size from
// the start, so folding never reallocates it.
struct DialogState {
    std::vector<u8> canvas;
    GameFont* font = nullptr;
    i32 pressed = -1;  // the control the button went down on
    // -1 lies outside every control until the first mouse event arrives.
    i32 pointer_x = -1;
    i32 pointer_y = -1;
    i32 quit_chosen = 0;
    bool done = false;
    i32 first_line = 0;
    std::vector<std::string> guide;  // the guide cut into lines that fit
    // Where the dialog sits under the splash, and the screen's height.
    i32 left = 0;
    i32 top = 0;
    i32 screen_height = 480;
};

DialogState* dialog = nullptr;

// The table is static, so the pointer stays valid after the return. Entries past the seven copied
// here stay black.
const u8* DialogPalette() {
    static u8 palette[768] = {};
    std::memcpy(palette, kDialogPalette, sizeof kDialogPalette);
    return palette;
}
LaunchDialogHook dialog_hook = nullptr;

i32 Height() { return dialog_unfolded ? FULL_HEIGHT : FOLDED_HEIGHT; }

// Cuts the box to the canvas first, so the parts of a box that lie outside are not written.
void Fill(const Box& b, u8 colour) {
    for (i32 y = std::max(b.top, 0); y < std::min(b.bottom, FULL_HEIGHT); y++)
        for (i32 x = std::max(b.left, 0); x < std::min(b.right, DIALOG_WIDTH); x++)
            dialog->canvas[static_cast<std::size_t>(y) * DIALOG_WIDTH + x] = colour;
}

// A raised edge (buttons) or a sunken one (fields, pressed buttons).
void Edge(const Box& b, bool sunken) {
    const u8 light = sunken ? SHADOW : WHITE, dark = sunken ? WHITE : DARK;
    Fill({b.left, b.top, b.right, b.top + 1}, light);
    Fill({b.left, b.top, b.left + 1, b.bottom}, light);
    // The dark lines come last and so own the top right and bottom left corner pixels.
    Fill({b.left, b.bottom - 1, b.right, b.bottom}, dark);
    Fill({b.right - 1, b.top, b.right, b.bottom}, dark);
}

// Without a font each text is 0 wide, which leaves tabs alone to give a guide line its width.
i32 TextWidthOf(const std::string& text) {
    return dialog->font ? FontTextWidth(dialog->font, text.c_str(), static_cast<i32>(text.size())) : 0;
}

void Text(i32 x, i32 y, const std::string& text, u8 colour, const Box& clip) {
    if (!dialog->font) return;
    const PixelTarget target = {dialog->canvas.data(), DIALOG_WIDTH, DIALOG_WIDTH, FULL_HEIGHT};
    const ClipBox box = {clip.left, clip.top, clip.right, clip.bottom};
    FontDrawText(dialog->font, text.c_str(), static_cast<i32>(text.size()), x, y, colour, target, box);
}

void CentredText(const Box& b, const char* text) {
    // In a box from 12 to 108, a text 60 wide starts at (120 - 60) / 2 = 30, with 18 pixels free
    // on both sides.
    const i32 x = (b.left + b.right - TextWidthOf(text)) / 2;
    const i32 y = (b.top + b.bottom - FontLineHeight(dialog->font)) / 2;
    Text(x, y, text, INK, b);
}

// A group frame with its title cut into the top line.
void Group(const Box& b, const char* title) {
    Fill({b.left, b.top, b.right, b.top + 1}, SHADOW);
    Fill({b.left, b.top + 1, b.right, b.top + 2}, WHITE);
    Fill({b.left, b.bottom - 2, b.right, b.bottom - 1}, SHADOW);
    Fill({b.left, b.bottom - 1, b.right, b.bottom}, WHITE);
    Fill({b.left, b.top, b.left + 1, b.bottom}, SHADOW);
    Fill({b.left + 1, b.top, b.left + 2, b.bottom}, WHITE);
    Fill({b.right - 2, b.top, b.right - 1, b.bottom}, SHADOW);
    Fill({b.right - 1, b.top, b.right, b.bottom}, WHITE);
    const i32 width = TextWidthOf(title);
    const i32 line = dialog->font ? FontLineHeight(dialog->font) : 0;
    // Wipes the frame behind the title, so it must come after the lines. The gap reaches 2 pixels
    // past the text on both sides.
    Fill({b.left + 8, b.top - line / 2, b.left + 12 + width, b.top + line / 2 + 1}, FACE);
    // Clipped to the whole dialog, because half the title stands above the group's box.
    Text(b.left + 10, b.top - line / 2, title, INK, {0, 0, DIALOG_WIDTH, FULL_HEIGHT});
}

// Reads the options themselves, so a change made by Act shows at the next Draw with no copy to
// keep in step.
bool ControlValue(i32 control) {
    switch (control) {
        case LAUNCH_EASTERN: return digit_style == 0;
        case LAUNCH_WESTERN: return digit_style == 1;
        case LAUNCH_SOFT_BLIT: return soft_blit != 0;
        case LAUNCH_AUTO_SPEED: return auto_speed != 0;
        case LAUNCH_COLOR_RESET: return color_reset != 0;
        case LAUNCH_MOUSE_ADJUST: return mouse_adjust != 0;
        default: return false;
    }
}

void DrawControl(i32 control) {
    const Control& c = kControls[control];
    const Box& b = c.box;
    // A held button looks pressed just while the pointer is over it; dragging off raises it again,
    // which matches the release test in Handle.
    const bool pressed = dialog->pressed == control && b.Contains(dialog->pointer_x, dialog->pointer_y);
    const char* label = c.label ? c.label : (dialog_unfolded ? "Normal.." : "Advanced..");
    const i32 line = dialog->font ? FontLineHeight(dialog->font) : 0;
    if (c.kind == BUTTON) {
        Edge(b, pressed);
        // Moving the box one pixel right and down takes the centred label with it, so the button
        // seems to sink.
        CentredText(pressed ? Box{b.left + 1, b.top + 1, b.right + 1, b.bottom + 1} : b, label);
        return;
    }
    // A 12-pixel mark box at the left, the label after it.
    const Box mark = {b.left, b.top + 2, b.left + 12, b.top + 14};
    Fill(mark, FIELD);
    Edge(mark, true);
    if (ControlValue(control)) {
        // The 12-pixel box leaves a 4 x 4 dot for a radio button and a 6 x 6 one for a check box.
        const Box dot = c.kind == RADIO ? Box{mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4}
                                        : Box{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3};
        Fill(dot, INK);
    }
    Text(b.left + 18, b.top + (16 - line) / 2, label, INK, {0, 0, DIALOG_WIDTH, FULL_HEIGHT});
}

// The guide's lines cut to the text box: tabs to the next stop, long
// lines broken between words.
i32 GuideWidth(const std::string& line) {
    // Must measure tabs just as DrawGuide places them, or lines that pass here would run out of
    // the field. A tab always moves on: with stops 56 apart, x = 40 goes to 56, and x = 56 goes to
    // 112.
    i32 x = 0;
    std::string word;
    for (char c : line) {
        if (c == '\t') {
            x += TextWidthOf(word);
            word.clear();
            x = (x / TAB_WIDTH + 1) * TAB_WIDTH;
        } else {
            word += c;
        }
    }
    return x + TextWidthOf(word);
}

// Needs the font open already, since it measures with it. A CR LF at the end of a line adds no
// empty line, but a second one right after it does.
void WrapGuide() {
    dialog->guide.clear();
    // 404 - 20 - 4 = 380 pixels: 2 stay free on either side, the left 2 being the offset DrawGuide
    // adds.
    const i32 width = kGuideText.right - kGuideText.left - 4;
    const char* p = launch_help_text;
    while (*p) {
        const char* end = std::strstr(p, "\r\n");
        std::string line = end ? std::string(p, end) : std::string(p);
        p = end ? end + 2 : p + line.size();
        while (GuideWidth(line) > width) {
            // Searches back from the end for the last space with a fitting text before it, and
            // drops that space. Cutting "one two" there gives cut = 4: "one" is stored and "two"
            // goes round again.
            std::size_t cut = line.size();
            while (cut > 0 && (line[cut - 1] != ' ' || GuideWidth(line.substr(0, cut - 1)) > width)) cut--;
            // No space will do, so the line is kept whole and the clip box in DrawGuide cuts its
            // end off. Without this stop the loop would never end.
            if (cut == 0) break;
            dialog->guide.push_back(line.substr(0, cut - 1));
            line = line.substr(cut);
        }
        dialog->guide.push_back(line);
    }
}

// 250 / 15 gives 16 whole rows, with 10 pixels left over below them.
i32 GuideRows() { return (kGuideText.bottom - kGuideText.top) / LINE_HEIGHT; }

// Keeps first_line from passing the point where the guide's end is on the last row. With 45 lines
// and 16 rows that is 29; a guide shorter than the field stays at 0.
void ScrollGuide(i32 lines) {
    const i32 last = std::max(0, static_cast<i32>(dialog->guide.size()) - GuideRows());
    dialog->first_line = std::clamp(dialog->first_line + lines, 0, last);
}

void DrawGuide() {
    Group(kGuideGroup, "quick  guide");
    const Box field = {kGuideText.left - 2, kGuideText.top - 2, kScrollBar.right + 2, kGuideText.bottom + 2};
    Fill(field, FIELD);
    Edge(field, true);
    for (i32 row = 0; row < GuideRows(); row++) {
        const i32 index = dialog->first_line + row;
        if (index >= static_cast<i32>(dialog->guide.size())) break;
        // Text between tabs, each piece starting at its tab stop.
        i32 x = 0;
        std::string word;
        // The added tab makes the loop draw the last piece too, as a piece is drawn only when a
        // tab ends it.
        const std::string line = dialog->guide[static_cast<std::size_t>(index)] + '\t';
        for (char c : line) {
            if (c != '\t') {
                word += c;
                continue;
            }
            Text(kGuideText.left + 2 + x, kGuideText.top + row * LINE_HEIGHT, word, INK, kGuideText);
            x += TextWidthOf(word);
            x = (x / TAB_WIDTH + 1) * TAB_WIDTH;
            word.clear();
        }
    }
    // The scroll bar: its thumb shows which part of the guide is in view.
    Fill(kScrollBar, FACE);
    // At least 1, because the thumb's place is divided by it.
    const i32 total = std::max<i32>(1, static_cast<i32>(dialog->guide.size()));
    const i32 span = kScrollBar.bottom - kScrollBar.top;
    // With 45 lines the thumb runs from 200 to 288 at the start of the guide and from 361 to 450
    // at its end.
    const i32 top = kScrollBar.top + span * dialog->first_line / total;
    const i32 bottom = kScrollBar.top + span * std::min(total, dialog->first_line + GuideRows()) / total;
    // At least 8 pixels high, so that a very long guide still has a visible thumb.
    const Box thumb = {kScrollBar.left, top, kScrollBar.right, std::max(bottom, top + 8)};
    Fill(thumb, FACE);
    Edge(thumb, false);
}

// The dialog's top: under the splash, but moved up over it as far as the
// unfolded dialog needs to stay on a low screen (1366 x 768 and the like).
i32 ShownTop() { return std::max(0, std::min(dialog->top, dialog->screen_height - Height())); }

// Repaints the full canvas, so nothing has to track what changed, but presents just its top
// Height() rows.
void Draw() {
    std::fill(dialog->canvas.begin(), dialog->canvas.end(), FACE);
    // Folded, this is 4. ControlAt uses the same count, so a control that is not drawn cannot be
    // clicked.
    const i32 shown = dialog_unfolded ? LAUNCH_CONTROLS : LAUNCH_QUIT + 1;
    for (i32 control = 0; control < shown; control++) DrawControl(control);
    if (dialog_unfolded) {
        Group(kScoreGroup, "Score numbers (F5)");
        Group(kTweakGroup, "technical tweaks");
        for (i32 i = 0; i < static_cast<i32>(std::size(kCheckKeys)); i++) {
            const Box& b = kControls[LAUNCH_SOFT_BLIT + i].box;
            Text(394, b.top + 1, kCheckKeys[i], INK, {0, 0, DIALOG_WIDTH, FULL_HEIGHT});
        }
        Text(24, 110, "F6 - increase drum volume", INK, {0, 0, DIALOG_WIDTH, FULL_HEIGHT});
        Text(24, 126, "F7 - decrease drum volume", INK, {0, 0, DIALOG_WIDTH, FULL_HEIGHT});
        DrawGuide();
    }
    PresentToolWindow(TOOL_DIALOG, dialog->canvas.data(), DIALOG_WIDTH, Height(), DIALOG_WIDTH, DialogPalette());
}

// Both loops in RunLaunchOptionsDialog test `done`, so no further event is handled after this one.
void Finish(i32 quit) {
    dialog->quit_chosen = quit;
    dialog->done = true;
}

// Options change at once, not when the dialog ends, so leaving by Quit does not undo earlier
// clicks.
void Act(i32 control) {
    switch (control) {
        case LAUNCH_WINDOWED:
            fullscreen = 0;
            Finish(0);
            break;
        case LAUNCH_FULL_SCREEN:
            fullscreen = 1;
            Finish(0);
            break;
        case LAUNCH_QUIT:
            Finish(1);
            break;
        case LAUNCH_ADVANCED:
            // Flipped first, since Height and ShownTop read it for the new size and place.
            dialog_unfolded = !dialog_unfolded;
            SetToolWindowSize(TOOL_DIALOG, DIALOG_WIDTH, Height());
            // On a screen 768 high the wanted top is 73 + 400 + 12 = 485, which folded fits.
            // Unfolded, 768 - 470 = 298 is smaller, so the window moves up over the splash.
            SetToolWindowPosition(TOOL_DIALOG, dialog->left, ShownTop());
            break;
        case LAUNCH_EASTERN: digit_style = 0; break;
        case LAUNCH_WESTERN: digit_style = 1; break;
        case LAUNCH_SOFT_BLIT: soft_blit = !soft_blit; break;
        case LAUNCH_AUTO_SPEED: auto_speed = !auto_speed; break;
        case LAUNCH_COLOR_RESET: color_reset = !color_reset; break;
        case LAUNCH_MOUSE_ADJUST: mouse_adjust = !mouse_adjust; break;
        case LAUNCH_RESTORE_DEFAULTS: SetDefaultOptions(); break;
        default: break;
    }
}

i32 ControlAt(i32 x, i32 y) {
    const i32 shown = dialog_unfolded ? LAUNCH_CONTROLS : LAUNCH_QUIT + 1;
    for (i32 control = 0; control < shown; control++)
        if (kControls[control].box.Contains(x, y)) return control;
    return -1;
}

void Handle(const ToolEvent& e) {
    // Tested before the window filter below, so a quit counts whichever window it names.
    if (e.type == TOOL_EVENT_QUIT) {
        Finish(1);
        return;
    }
    if (e.type == TOOL_EVENT_CLOSE && e.which == TOOL_DIALOG) {
        // The close box starts the game in the display kind already chosen.
        Finish(dialog->quit_chosen);
        return;
    }
    // The splash is a tool window too; its events stop here, its close request included.
    if (e.which != TOOL_DIALOG) return;
    switch (e.type) {
        case TOOL_EVENT_MOVE:
            dialog->pointer_x = e.x;
            dialog->pointer_y = e.y;
            break;
        case TOOL_EVENT_BUTTON_DOWN:
            dialog->pointer_x = e.x;
            dialog->pointer_y = e.y;
            dialog->pressed = ControlAt(e.x, e.y);
            // The scroll bar is not in kControls and acts on the press itself: above the middle,
            // (200 + 450) / 2 = 325, it goes a page back, otherwise a page forward.
            if (dialog->pressed < 0 && dialog_unfolded && kScrollBar.Contains(e.x, e.y))
                ScrollGuide(e.y < (kScrollBar.top + kScrollBar.bottom) / 2 ? -GuideRows() : GuideRows());
            break;
        case TOOL_EVENT_BUTTON_UP: {
            // A control acts when the button comes up over the one it went
            // down on, as desktop dialogs do.
            const i32 control = ControlAt(e.x, e.y);
            if (control >= 0 && control == dialog->pressed) Act(control);
            dialog->pressed = -1;
            break;
        }
        case TOOL_EVENT_WHEEL:
            // A positive wheel step moves towards the start of the guide, three lines at a time.
            if (dialog_unfolded) ScrollGuide(-3 * e.y);
            break;
        case TOOL_EVENT_KEY_DOWN:
            // quit_chosen is still 0 here, as only Finish sets it. Esc thus leaves like the close
            // box, with `fullscreen` as it was.
            if (e.vkey == VKEY_ESCAPE) Finish(dialog->quit_chosen);
            // Return counts as the Windowed button, even if `fullscreen` was set before.
            if (e.vkey == VKEY_RETURN) Act(LAUNCH_WINDOWED);
            if (e.vkey == VKEY_UP) ScrollGuide(-1);
            if (e.vkey == VKEY_DOWN) ScrollGuide(1);
            if (e.vkey == VKEY_PAGE_UP) ScrollGuide(-GuideRows());
            if (e.vkey == VKEY_PAGE_DOWN) ScrollGuide(GuideRows());
            // The whole guide goes to the clipboard, to paste and print.
            if (e.ctrl && e.vkey == 'C') CopyTextToClipboard(launch_help_text);
            break;
        default:
            break;
    }
}

// Null when no font file is found. RunLaunchOptionsDialog closes the font at its end.
GameFont* OpenDialogFont() {
    char path[1024];
    if (!FindGameFontFile("DejaVu Sans", false, path, sizeof path)) return nullptr;
    return OpenGameFont(path, 14);
}

}  // namespace

// Compares without regard to case; a null name matches nothing.
i32 LaunchControlByName(const char* name) {
    for (i32 control = 0; control < LAUNCH_CONTROLS; control++)
        if (name && strcasecmp(kControls[control].name, name) == 0) return control;
    return -1;
}

bool LaunchControlCentre(i32 control, i32* x, i32* y) {
    // On failure x and y stay untouched.
    if (control < 0 || control >= LAUNCH_CONTROLS) return false;
    // For "windowed" this gives (60, 26). Controls hidden by folding get a centre too, though a
    // click there finds nothing until the dialog is unfolded.
    const Box& b = kControls[control].box;
    *x = (b.left + b.right) / 2;
    *y = (b.top + b.bottom) / 2;
    return true;
}

// The hook stays set for later runs until it is replaced; null turns it off.
void SetLaunchDialogHook(LaunchDialogHook hook) { dialog_hook = hook; }

// The order of the setup matters: `dialog` is set before the helpers that read it, the font is
// opened before WrapGuide measures with it, and left, top and screen_height are filled before
// ShownTop places the window.
i32 RunLaunchOptionsDialog() {
    DialogState state;
    dialog = &state;
    state.canvas.assign(static_cast<std::size_t>(DIALOG_WIDTH) * FULL_HEIGHT, FACE);
    state.font = OpenDialogFont();
    WrapGuide();
    dialog_unfolded = 0;

    // The splash above, the dialog 12 pixels under it (over its lower edge
    // on a low screen), both centred across the screen.
    i32 screen_w = 640, screen_h = 480;
    DesktopSize(&screen_w, &screen_h);
    const bool tall = screen_h >= TALL_SCREEN;
    const i32 splash_top = tall ? (screen_h - SPLASH_HEIGHT) / 5 : 0;
    // At a height of 480 the splash starts at 0 and the dialog at 400 - 12 = 388, so folded it
    // ends at 442.
    const i32 dialog_top = splash_top + SPLASH_HEIGHT + (tall ? SPLASH_GAP : -SPLASH_GAP);
    ShowSplash((screen_w - SPLASH_WIDTH) / 2, splash_top);
    state.left = (screen_w - DIALOG_WIDTH) / 2;
    state.top = dialog_top;
    state.screen_height = screen_h;
    const bool opened = OpenToolWindow(TOOL_DIALOG, "Abu Zelbo", state.left, ShownTop(), DIALOG_WIDTH, Height(), false);

    i32 turn = 0;
    while (opened && !state.done) {
        Draw();
        // Runs before events are taken, so input the hook queues can be handled in the same turn.
        if (dialog_hook) dialog_hook(++turn);
        ToolEvent e;
        // Waits up to 20 ms for a first event, then empties the queue without waiting, so a burst
        // of mouse moves costs one redraw.
        if (NextToolEvent(&e, WAIT_MS)) Handle(e);
        while (!state.done && NextToolEvent(&e, 0)) Handle(e);
    }
    CloseToolWindow(TOOL_DIALOG);
    HideSplash();
    if (state.font) CloseGameFont(state.font);
    // `state` ends with this function, so the pointer must not outlive it.
    dialog = nullptr;
    // No dialog could be shown: the game starts as the settings say.
    if (!opened) return 0;
    return state.quit_chosen ? -1 : 0;
}
