// A gamepad in the menus and the quiz: its stick moves the pointer and A
// clicks; in play the pad walks and jumps the hero.
#pragma once

// Once a frame, before the screens read the pointer.
void StepGamepadPointer();
