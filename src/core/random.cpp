/*
 * Steps a 32-bit linear congruential state and scales its upper bits to a range.
 */
#include "core/random.h"

namespace {

u32 random_state = 1;

}  // namespace

i32 RandomNext() {
    random_state = random_state * 214013u + 2531011u;
    return static_cast<i32>((random_state >> 16) & 0x7FFF);
}

void RandomSeed(u32 seed) { random_state = seed; }

i16 RandomBelow(i32 n) {
    if (n < 0) return 0;
    i64 r = static_cast<i64>(RandomNext()) * n / 32767;
    // The top draw, 32767, with n = 10 gives 10, so it is held at 9.
    if (r > n - 1) r = n - 1;
    if (r < 0) r = 0;
    return static_cast<i16>(r);
}
