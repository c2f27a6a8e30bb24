// Inside the platform layer only.
#pragma once

// Drops the renderer and texture; the window is about to go.
void ReleasePresentation();

struct DDSurface;
// A copy onto the primary surface shows its picture in the window.
void PresentPrimarySurface(const DDSurface* primary, bool wait_for_refresh);
