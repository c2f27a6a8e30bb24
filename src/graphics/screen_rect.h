// A rectangle on the play screen: right and bottom are exclusive.
#pragma once

#include "platform/types.h"

struct ScreenRect {
    i16 x1;
    i16 y1;
    i16 x2;
    i16 y2;
};
