// The drawing step of every frame: the top message and the debug text.
#pragma once

void DrawFrameMessages();
