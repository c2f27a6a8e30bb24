#include "playfield/sine_table.h"

#include <cmath>

f32 sine[360];

void BuildSineTable() {
    for (int i = 0; i < 360; i++) sine[i] = static_cast<f32>(std::sin(i * 0.017453292));
}

f32 SineOfDegrees(f32 degrees) {
    // Routines keep their angles in 0..359; anything else (even NaN) still
    // lands inside the table.
    if (!(degrees > -1e9f && degrees < 1e9f)) return 0.0f;
    int i = static_cast<int>(degrees) % 360;
    if (i < 0) i += 360;
    return sine[i];
}
