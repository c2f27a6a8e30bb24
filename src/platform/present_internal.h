// Inside the platform layer only.
#pragma once

// Drops the renderer and texture; the window is about to go.
void ReleasePresentation();
// Decides now how pictures reach the window, as the first picture would.
// Making a renderer may remake the window where it first stood, so this
// comes before the window is laid over the display for full screen.
void ChoosePresentRouteNow();

struct DDSurface;
// A copy onto the primary surface shows its picture in the window.
void PresentPrimarySurface(const DDSurface* primary, bool wait_for_refresh);
