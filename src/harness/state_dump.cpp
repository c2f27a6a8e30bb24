/*
 * Turns the live game variables into text and writes that text to a file. FormatStateDump begins
 * with the frame, the clocks, the window and the run's counters, then passes one growing string
 * through the quiz, coin, final scene, sprite and settings helpers, which append to it with Line.
 * The values are read during the call and nothing is kept for the next one. Some parts appear only
 * when there is something to tell, so a line is found by its name, not by its place in the dump.
 */
#include "harness/state_dump.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/frame_timing.h"
#include "core/game_mode.h"
#include "core/options.h"
#include "core/play_area.h"
#include "core/state.h"
#include "frontend/menus.h"
#include "frontend/players.h"
#include "graphics/backdrop.h"
#include "input/pointer.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/present.h"
#include "platform/window.h"
#include "play/lives.h"
#include "play/pause_flags.h"
#include "play/play_field.h"
#include "play/score.h"
#include "playfield/enemies.h"
#include "playfield/hero_moves.h"
#include "playfield/pickups.h"
#include "playfield/salat.h"
#include "playfield/sprite.h"
#include "playfield/stones.h"
#include "quiz/quiz.h"
#include "shell/window_menu.h"

namespace {

// The attribute has the compiler check each call's values against its format: the format is
// parameter 2 and the values start at 3. It sits on a separate declaration because GCC does not
// take it in this place on a definition.
void Line(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Line(std::string* out, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // At most 255 characters fit beside the terminator. A longer line is cut there, and the
    // newline added afterwards still ends it.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    *out += text;
    *out += '\n';
}

// The coins (waiting in the level, flying to the counter, counted), the
// counter icon, the items in the inventory row and the enemies still alive.
void LevelLines(std::string* out) {
    int waiting = 0;
    int flying = 0;
    for (int slot = FIRST_COIN_SLOT; slot < FIRST_COIN_SLOT + NUM_COINS; slot++) {
        const Sprite* coin = sprite[slot];
        if (!coin || !coin->is_active) continue;
        // A coin's stage is read from its handlers: the touch handler marks one still waiting, the
        // routine one on its way to the counter. Each comparison adds 0 or 1, and an active coin
        // matching neither is not counted.
        waiting += coin->on_touch == TouchCoin;
        flying += coin->routine == CoinFlyRoutine;
    }
    Line(out, "coins_waiting %d", waiting);
    Line(out, "coins_flying %d", flying);
    Line(out, "coins_held %d", CoinsHeld);
    const Sprite* icon = sprite[COIN_ICON_SLOT];
    Line(out, "coin_counter %d", icon && icon->is_active && icon->routine == CoinCounterRoutine);
    int carried = 0;
    // Empty slots stop at the null test. The && turns the flag test into 0 or 1, so a sprite adds
    // one whatever the value of the flag's bit.
    for (const Sprite* s : sprite) carried += s && s->is_active && (s->Flags & SF_INVENTORY);
    Line(out, "inventory_items %d", carried);
    Line(out, "enemies_left %d", EnemiesLeft);
}

// The order of the tests decides the word. The routines come before the speed, so a hero who jumps
// with XVel at 2.0 is "jumping", and "walking" is left for a moving hero with none of the three
// routines.
const char* HeroState(const Sprite& hero) {
    if (!hero.is_active) return "inactive";
    if (hero.routine == DyingRoutine) return "dying";
    if (hero.routine == SalatRoutine) return "praying";
    if (hero.routine == HeroJumpRoutine) return "jumping";
    if (hero.XVel != 0.0f) return "walking";
    return "standing";
}

// Where the hero stands in the ground tests' terms, the camera that shows
// him, and the stones he has in flight.
void HeroGroundLines(std::string* out, const Sprite& hero) {
    Line(out, "hero_state_flag %d dir %d", hero.StateFlag, hero.DirFlag);
    Line(out, "camera x %d y %d", screen_xpos, screen_ypos);
    for (const i32* pool : {plain_stone_slots, homing_stone_slots}) {
        for (int i = 0; i < STONES_PER_POOL; i++) {
            const i32 slot = pool[i];
            // The pool's number is checked against the table before it is used as an index, so a
            // number outside the table reads as no stone.
            const Sprite* s = slot >= 0 && slot < MAX_SPRITES ? sprite[slot] : nullptr;
            if (!s || !s->is_active || !s->routine) continue;  // a stone that hit shows its pop without a routine
            Line(out, "stone %d x %.2f y %.2f xvel %.3f target %d", slot, static_cast<double>(s->fXPos),
                 static_cast<double>(s->fYPos), static_cast<double>(s->XVel), s->Target);
        }
    }
}

void SpriteLines(std::string* out) {
    // The hero's slot stands for the whole table here; the loops below still test each slot for
    // null.
    if (!sprite[ZELBO]) return;  // the table is not made yet
    const Sprite& hero = *sprite[ZELBO];
    Line(out, "hero %s x %.2f y %.2f xvel %.3f yvel %.3f frame %d", HeroState(hero),
         static_cast<double>(hero.fXPos), static_cast<double>(hero.fYPos), static_cast<double>(hero.XVel),
         static_cast<double>(hero.Yvel), hero.AnimFrame);
    HeroGroundLines(out, hero);
    int active = 0;
    for (const Sprite* s : sprite) active += s && s->is_active != 0;
    Line(out, "active_sprites %d", active);
    for (int slot = 0; slot < MAX_SPRITES; slot++) {
        if (!sprite[slot] || !sprite[slot]->is_active) continue;
        const Sprite& s = *sprite[slot];
        // Inactive sprites were skipped above, so a value that is not positive here is a negative
        // one: active, but hidden. Such sprites are also part of the active_sprites count.
        Line(out, "sprite %d %s x %.2f y %.2f frame %d plane %d", slot, s.is_active > 0 ? "shown" : "hidden",
             static_cast<double>(s.fXPos), static_cast<double>(s.fYPos), s.AnimFrame, s.Plane);
    }
}

// What the settings file keeps: options, players and hiscores.
void LastingLines(std::string* out) {
    Line(out, "options mouse_adjust %d soft_blit %d color_reset %d auto_speed %d digit_style %d drum_volume %d",
         mouse_adjust, soft_blit, color_reset, auto_speed, digit_style, drum_volume);
    Line(out, "words async_blit %d skip_salat %d", async_blit, skip_salat);
    Line(out, "speed_percent %d", speed_percent);
    Line(out, "current_player %d", current_player);
    // Every player slot gets its line, used or not, while a best score of 0 is left out. "best 2 0
    // 1500" is player 2's first best, with 1500 points.
    for (i32 i = 0; i < MAX_PLAYERS; i++) {
        const PlayerRecord& p = players[i];
        Line(out, "player %d \"%s\" created %u difficulty %d saved lives %d level %d score %d", i, p.name, p.created,
             p.difficulty, p.saved_lives, p.saved_level, p.saved_score);
        for (i32 b = 0; b < NUM_BESTS; b++)
            if (p.best[b].score) Line(out, "best %d %d %d when %u", i, b, p.best[b].score, p.best[b].when);
    }
    for (i32 i = 0; i < NUM_HISCORES; i++) {
        const HiscoreEntry& e = hiscores[i];
        // Entries without a score are left out but the others keep their index, so the numbers may
        // have gaps.
        if (e.score) Line(out, "hiscore %d %d \"%s\" created %u", i, e.score, e.name, e.created);
    }
}

// The quiz on screen: its question, the right answer and where each
// answer can be clicked, so a run can answer it from outside.
void QuizLines(std::string* out) {
    Line(out, "quiz_state %d", quiz_state);
    if (quiz_state == 0) return;
    Line(out, "quiz question %d correct %d asked %d of %d right %d for_life %d for_bonus %d quizzes %d",
         question_number, correct_answer, questions_asked, questions_total, correct_so_far, needed_for_life,
         needed_for_bonus, quiz_count);
    for (i32 answer = 0; answer < 4; answer++) {
        i32 x = 0;
        i32 y = 0;
        // An answer without a point to click gets no line, so fewer than four lines may follow.
        if (QuizAnswerPoint(answer, &x, &y)) Line(out, "quiz_answer %d x %d y %d", answer, x, y);
    }
}

// The final scene: how many worshippers, where the imam prays, and how
// many pray together.
void FinalSceneLines(std::string* out) {
    const FinalScene& scene = final_scene;
    if (scene.total == 0) return;
    int together = 0;
    // Both limits are needed: the total ends the group, and the table's size stops the index. With
    // a total of 10 and a first slot 4 below MAX_SPRITES, only 4 slots are looked at.
    for (int i = 0; i < scene.total && scene.first_slot + i < MAX_SPRITES; i++) {
        const Sprite* s = sprite[scene.first_slot + i];
        together += s && (s->routine == GroupPrayerRoutine || s->routine == ImamPrayerRoutine);
    }
    const Sprite* late = scene.latecomer;
    // With no latecomer this is false. Only the group's routine counts here, while the count above
    // takes the imam's as well.
    const bool late_prays = late && late->routine == GroupPrayerRoutine;
    Line(out, "final_scene total %d imam_plane %d arrived %d praying_together %d latecomer_praying %d ended %d",
         scene.total, scene.imam_plane, scene.arrived, together, late_prays ? 1 : 0, scene.ended);
}

}  // namespace

std::string FormatStateDump(u32 frame) {
    std::string out;
    Line(&out, "frame %u", frame);
    // This clock is read at this moment, while now_ms below is a stored value, so the two may
    // differ.
    Line(&out, "clock_ms %u", timeGetTime());
    Line(&out, "now_ms %u", now_ms);
    Line(&out, "game_mode %d %s", game_mode, GameModeName(game_mode));
    i32 client_w = 0, client_h = 0;
    GetGameWindowClientSize(&client_w, &client_h);
    Line(&out, "display fullscreen %d window_fullscreen %d client %d %d window_menu %d", fullscreen,
         GameWindowFullscreen() ? 1 : 0, client_w, client_h, window_menu_state);
    // The same rectangle GetPointerPos maps the pointer through. If a 640 by 480 screen is shown
    // at 0 0 1280 960, play point 100, 50 lies at client point 200, 100.
    const PictureRect shown = PictureInClientArea(screen_width, screen_height, client_w, client_h);
    Line(&out, "picture_in_client %d %d %d %d", shown.left, shown.top, shown.width, shown.height);
    Line(&out, "pointer %d %d", mouse_x, mouse_y);
    Line(&out, "menu typed_name \"%s\" prompt \"%s\" gamepads %d", typed_name, prompt_text, GamepadCount());
    Line(&out, "setup_done %d", setup_done);
    Line(&out, "app_active %d", app_active);
    Line(&out, "level %d", level);
    Line(&out, "attempt %d", attempt);
    Line(&out, "score %d", score);
    Line(&out, "level_score %d", level_score);
    Line(&out, "lives %d", lives);
    Line(&out, "power %d", power);
    Line(&out, "ohdm_active %d", ohdm_active);
    Line(&out, "restart_pending %d", restart_pending);
    Line(&out, "level_complete %d", level_complete);
    Line(&out, "paused %d", paused);
    Line(&out, "paused_in_quiz %d", paused_in_quiz);
    Line(&out, "speed_factor %.4f", static_cast<double>(speed_factor));
    Line(&out, "top_message \"%s\"", top_message);
    QuizLines(&out);
    LevelLines(&out);
    FinalSceneLines(&out);
    SpriteLines(&out);
    LastingLines(&out);
    return out;
}

// The error pointer may be null; the result alone then tells of a failure. Opening with "w"
// empties an existing file, and a write that fails later can leave a partial one behind.
bool WriteStateDump(const char* path, u32 frame, std::string* error) {
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        if (error) *error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = FormatStateDump(frame);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed even after a short write. The result matters because buffered text may
    // reach the disk only now, so a full disk can first show here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        if (error) *error = std::string("cannot write ") + path;
        return false;
    }
    return true;
}
