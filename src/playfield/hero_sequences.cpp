#include "playfield/hero_sequences.h"

#include <cstdlib>

#include "playfield/sprite.h"

// Single-frame poses loop on one long entry, so they hold for good.
const i16 SEQ_STAND_RIGHT[] = {23, 120, ANIM_WRAP, 0};
const i16 SEQ_STAND_LEFT[] = {24, 120, ANIM_WRAP, 0};
const i16 SEQ_WALK_RIGHT[] = {25, 12, 27, 12, ANIM_WRAP, 0};
const i16 SEQ_WALK_LEFT[] = {26, 12, 28, 12, ANIM_WRAP, 0};
const i16 SEQ_FALL_RIGHT[] = {30, 120, ANIM_WRAP, 0};
const i16 SEQ_FALL_LEFT[] = {29, 120, ANIM_WRAP, 0};

// The wind-up lasts about 90 ms before the launch, the launch about 240 ms;
// both end holding the stretched pose until the jump routine moves on.
const i16 SEQ_WINDUP_RIGHT[] = {120, 1, 121, 1, 122, 1, 123, 1, 124, 1, 125, 120, ANIM_WRAP, 0};
const i16 SEQ_WINDUP_LEFT[] = {113, 1, 114, 1, 115, 1, 116, 1, 117, 1, 118, 120, ANIM_WRAP, 0};
const i16 SEQ_LAUNCH_RIGHT[] = {122, 4, 123, 4, 124, 4, 125, 120, ANIM_WRAP, 0};
const i16 SEQ_LAUNCH_LEFT[] = {115, 4, 116, 4, 117, 4, 118, 120, ANIM_WRAP, 0};
const i16 SEQ_RISING_RIGHT[] = {125, 120, ANIM_WRAP, 0};
const i16 SEQ_RISING_LEFT[] = {118, 120, ANIM_WRAP, 0};
const i16 SEQ_FALLING_RIGHT[] = {120, 120, ANIM_WRAP, 0};
const i16 SEQ_FALLING_LEFT[] = {113, 120, ANIM_WRAP, 0};

const i16 SEQ_DYING[] = {83, 20, 84, 20, 85, 18, 40, 120, ANIM_WRAP, 0};

// Two rak'ahs. Poses: 0 takbir, 1 standing with folded hands, 2 going into
// the bow, 3 bowed, 15 rising from it, 4 upright, 5 going down, 6 kneeling,
// 7 hands to the floor, 17 lowering, 8 prostrate, 10 coming up, 11 sitting
// between the prostrations, 13 and 14 rising, 9 standing, 16 hands raised,
// 12 the sitting with the raised finger, 18 sitting. Then the two salaams,
// the supplication and the long sitting with the two cues.
const i16 SEQ_SALAT[] = {
    // First rak'ah: 32 entries.
    0, 50, 1, 30, 1, 30, 1, 30, 1, 30, 2, 20, 3, 50, 3, 50, 15, 20, 4, 40, 5, 15, 6, 15, 7, 15, 17, 15, 8, 40, 8,
    40, 10, 15, 11, 30, 11, 30, 17, 15, 8, 40, 8, 40, 10, 15, 6, 15, 13, 15, 14, 15, 9, 20, 1, 30, 1, 30, 1, 30, 1,
    30, 9, 20,
    // Second rak'ah: 32 entries, ending seated.
    16, 20, 16, 20, 1, 20, 1, 20, 2, 20, 3, 50, 3, 50, 15, 20, 4, 40, 5, 15, 6, 15, 7, 15, 17, 15, 8, 40, 8, 40, 10,
    15, 11, 30, 11, 30, 17, 15, 8, 40, 8, 40, 10, 15, 11, 20, 12, 30, 12, 30, 12, 30, 12, 30, 12, 30, 18, 20, 18, 20,
    18, 20, 18, 20,
    // Salaams, supplication and the closing sitting.
    66, 90, 18, 30, 67, 120, 190, 120, 18, SALAT_LEVEL_DONE_CUE, 18, 120, 18, 120, 18, 120, 18, 120, 18, 120, 18, 120,
    18, SALAT_LAST_CUE, ANIM_FINISH, 0};
static_assert(sizeof(SEQ_SALAT) / sizeof(i16) == 2 * 76 + 2, "the salat has 76 entries and a finish");

const i16 SEQ_SIT[] = {18, 120, ANIM_WRAP, 0};
const i16 SEQ_STAND_UP[] = {18, 30, 19, 20, 20, 20, 21, 20, 22, 20, 9, 50, 9, STOOD_UP_CUE, 18, 120, ANIM_WRAP, 0};

namespace {

const i16 SEQ_WALK_RIGHT_24[] = {25, 24, 27, 24, ANIM_WRAP, 0};
const i16 SEQ_WALK_RIGHT_36[] = {25, 36, 27, 36, ANIM_WRAP, 0};
const i16 SEQ_WALK_LEFT_24[] = {26, 24, 28, 24, ANIM_WRAP, 0};
const i16 SEQ_WALK_LEFT_36[] = {26, 36, 28, 36, ANIM_WRAP, 0};

// Words up to and including the code that ends the sequence.
int SequenceWords(const i16* sequence) {
    int n = 0;
    for (;;) {
        const i16 first = sequence[n];
        if (first == ANIM_STOP) return n + 1;
        n += 2;
        if (first == ANIM_WRAP || first == ANIM_FINISH || first == ANIM_FINISH_2) return n;
    }
}

// The salat's salaam and supplication frames lie outside the block the
// looks repeat, so the copies use the template frames kept inside it.
i16 LookFrame(i16 frame, bool salat, i16 offset) {
    if (salat) {
        if (frame == 66) frame = 31;
        else if (frame == 67) frame = 32;
        else if (frame == 190) frame = 33;
    }
    return static_cast<i16>(frame + offset);
}

i16* CopyForLook(const i16* sequence, bool salat, i16 offset) {
    const int words = SequenceWords(sequence);
    auto* copy = static_cast<i16*>(std::malloc(sizeof(i16) * static_cast<std::size_t>(words)));
    if (!copy) return nullptr;
    for (int i = 0; i < words; i++) {
        const bool frame_word = i % 2 == 0 && sequence[i] >= 0;
        copy[i] = frame_word ? LookFrame(sequence[i], salat, offset) : sequence[i];
    }
    return copy;
}

}  // namespace

const i16* anim_sets[NUM_ANIM_SETS][ANIM_SET_SIZE] = {
    {SEQ_SALAT, SEQ_STAND_RIGHT, SEQ_STAND_LEFT, SEQ_WALK_RIGHT, SEQ_WALK_RIGHT_24, SEQ_WALK_RIGHT_36, SEQ_WALK_LEFT,
     SEQ_WALK_LEFT_24, SEQ_WALK_LEFT_36, SEQ_SIT, SEQ_STAND_UP},
};

void FreeAnimSets() {
    for (int set = 1; set < NUM_ANIM_SETS; set++)
        for (const i16*& sequence : anim_sets[set]) {
            std::free(const_cast<i16*>(sequence));
            sequence = nullptr;
        }
}

i32 BuildAnimSets() {
    FreeAnimSets();
    i32 all_made = 1;
    for (int set = 1; set < NUM_ANIM_SETS; set++) {
        bool made = true;
        for (int i = 0; i < ANIM_SET_SIZE && made; i++) {
            anim_sets[set][i] = CopyForLook(anim_sets[0][i], i == ANIM_SALAT, LOOK_FRAME_OFFSETS[set - 1]);
            made = anim_sets[set][i] != nullptr;
        }
        if (made) continue;
        // A set is whole or absent.
        for (const i16*& sequence : anim_sets[set]) {
            std::free(const_cast<i16*>(sequence));
            sequence = nullptr;
        }
        all_made = 0;
    }
    return all_made;
}
