// The per-frame step of a sprite: wake-up, animation, invincibility,
// blinking, behaviour routine and motion, in that order.
#include "core/play_state.h"
#include "core/random.h"
#include "core/state.h"
#include "graphics/scrolly_text.h"
#include "playfield/sprite.h"
#include "sound/sound.h"

namespace {

constexpr u32 BLINK_TOGGLE_MS = 200;
constexpr u32 INVINCIBILITY_OVER_MS = 3000;

// Entry durations with SF_JITTER get a random offset of min..max percent.
u32 jitter_min_percent = 0;
u32 jitter_max_percent = 0;
u32 jitter_drift_limit = 0;

// Wakes an inactive sprite whose time has come. False: it sleeps on.
bool WakeUp(Sprite* s, u32 now) {
    // A hidden sprite (-1) counts as awake. With a WakeTime of 0 a sleeper has no alarm and stays
    // inactive until other code activates it.
    if (s->is_active != 0) return true;
    if (s->WakeTime == 0 || now < s->WakeTime) return false;
    s->is_active = 1;
    // Cleared before on_wake runs, so the handler can set a new time without losing it.
    s->WakeTime = 0;
    if (s->on_wake) s->on_wake(s);
    return true;
}

// Ten ticks last 140 ms; with a 25 percent offset, 35 ms, the entry takes 175 or 105 ms.
u32 EntryDuration(Sprite* s) {
    const u32 d = static_cast<u32>(s->NumFrames) * ANIM_TICK_MS;
    if (!(s->Flags & SF_JITTER)) return d;
    const i32 spread = static_cast<i32>(jitter_max_percent) - static_cast<i32>(jitter_min_percent);
    u32 j = d * (jitter_min_percent + static_cast<u32>(RandomBelow(spread))) / 100;
    // The bounded form pulls the drift back once it passes the limit; a
    // drift below zero reads as huge and keeps pulling.
    const bool shorter = (s->Flags & SF_JITTER_BOUNDED) ? s->TimeDrift > jitter_drift_limit : (RandomNext() & 1);
    // Unsigned wrap-around turns the two additions below into subtractions of the offset.
    if (shorter) j = 0u - j;
    s->TimeDrift += j;
    return d + j;
}

void Animate(Sprite* s, u32 now) {
    if (s->AnimFrame == ANIM_STOP || (s->Flags & SF_FROZEN) || now < s->AnimTime || !s->AnimPtr) return;
    if (s->AnimFrame == ANIM_BLANK) s->is_active = 1;

    // Advances one entry per call however late it is, and the next entry is timed from now, so
    // lost time is not caught up.
    s->AnimFrame = *s->AnimPtr++;
    if (s->AnimFrame == ANIM_WRAP) {
        s->AnimPtr = s->AnimBase;
        s->AnimLoops++;
        s->AnimFrame = *s->AnimPtr++;
    }
    if (s->AnimFrame == ANIM_FINISH || s->AnimFrame == ANIM_FINISH_2) {
        s->is_active = 0;
        s->BlinkUntil = 0;
    } else if (s->AnimFrame == ANIM_BLANK) {
        s->is_active = -1;
    }

    // ANIM_STOP has no duration word, and reading one could run past the end of the sequence. The
    // other codes need theirs, ANIM_FINISH included.
    if (s->AnimFrame != ANIM_STOP) {
        s->NumFrames = *s->AnimPtr++;
        s->AnimTime = now + EntryDuration(s);
    }
    s->AnimCount = 0;
}

// Has to run before UpdateBlinking: it cancels a running blink, which would otherwise hide the
// sprite and lift its protection too early.
void UpdateInvincibility(Sprite* s, u32 now) {
    if (s->InvincibleUntil == 0) return;
    if (now < s->InvincibleUntil) {
        s->is_protected = 1;
        if (s->BlinkUntil) {
            s->is_active = 1;
            s->BlinkUntil = 0;
        }
        return;
    }
    s->is_protected = 0;
    s->is_active = 1;
    s->InvincibleUntil = 0;
    if (s == sprite[ZELBO]) {
        SetShieldLoop(0);
        if (invincibility_notice) {
            ShowMessage("Invincibility over!!", INVINCIBILITY_OVER_MS);
            invincibility_notice = 0;
        }
        s->Flags &= ~SF_OUTLINE;
    }
}

void UpdateBlinking(Sprite* s, u32 now) {
    if (s->BlinkUntil == 0) return;
    if (now - s->LastBlink > BLINK_TOGGLE_MS) {
        s->is_active = s->is_active == -1 ? 1 : -1;
        s->LastBlink = now;
    }
    // Tested after the toggle, so a blink that ends in its hidden phase still leaves the sprite
    // visible.
    if (now >= s->BlinkUntil) {
        s->is_protected = 0;
        s->is_active = 1;
        s->BlinkUntil = 0;
    }
}

}  // namespace

// An offset of 100 percent can shorten an entry to nothing but not below zero, which would read as
// a huge unsigned duration.
void SetFrameJitter(u32 min_percent, u32 max_percent, u32 drift_limit) {
    jitter_min_percent = min_percent > 100 ? 100 : min_percent;
    jitter_max_percent = max_percent > 100 ? 100 : max_percent;
    jitter_drift_limit = drift_limit > 2000 ? 2000 : drift_limit;
}

// The last position is saved even for sleepers. The routine comes before the motion, so a speed it
// sets takes effect in the same frame.
void StepSprite(Sprite* s, u32 now) {
    if (!s) return;
    s->fLastX = s->fXPos;
    s->fLastY = s->fYPos;
    if (!WakeUp(s, now)) return;
    Animate(s, now);
    UpdateInvincibility(s, now);
    UpdateBlinking(s, now);
    if (s->routine) s->routine(s);
    if (!(s->Flags & SF_NOMOVE)) {
        ApplyAcceleration(s);
        ApplyVelocity(s);
    }
}

void StepSprites() {
    // The loop counter is the global itself, so routines can read which slot is running but must
    // not change it. Slots run upward, so a routine finds lower slots already moved.
    for (stepping_slot = 0; stepping_slot < MAX_SPRITES; stepping_slot++) StepSprite(sprite[stepping_slot], now_ms);
    stepping_slot = -1;
}
