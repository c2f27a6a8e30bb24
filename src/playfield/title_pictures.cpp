/*
 * Gives the screen pictures consecutive sprite slots from one table and stores each slot in its
 * own global, through which PlacedSprite finds the picture again.
 */
#include "playfield/title_pictures.h"

#include "playfield/salat.h"
#include "playfield/sprite.h"

i32 banner_slot = 0;
i32 title_start_slot = 0;
i32 title_quit_slot = 0;
i32 title_options_slot = 0;
i32 pause_resume_slot = 0;
i32 game_over_prompt_slot = 0;

namespace {

constexpr i32 SCREEN_PLANE = -3;  // in front of everything

struct Picture {
    i32* slot;
    i16 frame;
    f32 x;
    f32 y;
};

const Picture kPictures[] = {
    {&banner_slot, FRAME_PANEL, 160, 100},
    {&title_start_slot, FRAME_START, 90, 170},
    {&title_quit_slot, FRAME_QUIT, 250, 170},
    {&title_options_slot, FRAME_OPTIONS, 160, 131},
    {&pause_resume_slot, FRAME_RESUME, 160, 131},
};

}  // namespace

// Slot 0 counts as not placed, which is why a reset writes 0.
Sprite* PlacedSprite(i32 slot) { return slot >= 1 && slot < MAX_SPRITES ? sprite[slot] : nullptr; }

void ResetTitlePictureSlots() {
    for (const Picture& picture : kPictures) *picture.slot = 0;
    // The prompt has no row in kPictures, so the loop above does not reach it.
    game_over_prompt_slot = 0;
}

i32 PlaceTitlePictures(i32 first_slot) {
    i32 slot = first_slot;
    for (const Picture& picture : kPictures) {
        Sprite* s = PlacedSprite(slot);
        // The slot number does not advance here, so the pictures after this one get no slot
        // either.
        if (!s) {
            *picture.slot = 0;
            continue;
        }
        InitStaticSprite(s, picture.x, picture.y, 0, 0, picture.frame, nullptr, SF_SCREEN, SCREEN_PLANE, 0);
        s->is_active = 0;
        *picture.slot = slot++;
    }
    if (Sprite* banner = PlacedSprite(level_title_slot)) banner->is_active = 0;
    return slot;
}
