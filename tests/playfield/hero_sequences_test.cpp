/*
 * Checks the hero's animation sequences: that the other looks are faithful copies of set 0 with
 * shifted frames, and that the salat sequence carries its cues at the expected entries.
 */
#include <gtest/gtest.h>

#include "playfield/hero_sequences.h"
#include "playfield/sprite.h"

TEST(HeroSequences, TheOtherLooksShiftEveryFrameAndKeepDurationsAndCodes) {
    ASSERT_EQ(BuildAnimSets(), 1);
    for (int set = 1; set < NUM_ANIM_SETS; set++) {
        const i16 offset = LOOK_FRAME_OFFSETS[set - 1];
        for (int i = 0; i < ANIM_SET_SIZE; i++) {
            const i16* original = anim_sets[0][i];
            const i16* copy = anim_sets[set][i];
            ASSERT_NE(copy, nullptr);
            // A sequence is pairs of words, a frame or negative code and then its duration or
            // argument. Only ANIM_WRAP and ANIM_FINISH end it, and the break comes before the
            // second word is compared, so nothing past the end is read.
            for (int w = 0;; w += 2) {
                const i16 frame = original[w];
                if (frame < 0) {
                    EXPECT_EQ(copy[w], frame);
                    if (frame == ANIM_WRAP || frame == ANIM_FINISH) break;
                } else {
                    // The salaams and the supplication come from the look's own block.
                    const i16 base = frame == 66 ? 31 : frame == 67 ? 32 : frame == 190 ? 33 : frame;
                    EXPECT_EQ(copy[w], base + offset) << "set " << set << " sequence " << i << " word " << w;
                    EXPECT_LT(copy[w], 429);
                }
                EXPECT_EQ(copy[w + 1], original[w + 1]);
            }
        }
    }
    FreeAnimSets();
    EXPECT_EQ(anim_sets[1][0], nullptr);
    EXPECT_EQ(anim_sets[0][0], SEQ_SALAT);
}

TEST(HeroSequences, TheSalatEndsWithItsTwoCues) {
    int entries = 0;
    int level_done_at = -1;
    const i16* s = SEQ_SALAT;
    for (; s[0] >= 0; s += 2, entries++)
        if (s[1] == SALAT_LEVEL_DONE_CUE) level_done_at = entries;
    EXPECT_EQ(entries, 76);
    EXPECT_EQ(s[0], ANIM_FINISH);
    // s now points at ANIM_FINISH, so s[-1] is the second word of entry 75, the last one.
    EXPECT_EQ(s[-1], SALAT_LAST_CUE);
    EXPECT_EQ(level_done_at, 68);
    // The first salaam, watched for by the salat routine, comes before the cue.
    EXPECT_EQ(SEQ_SALAT[2 * 64], 66);
}
