#pragma once
// The tail every front-end drawing routine shares, and the fades of the front-end screens.

// The pointer, the effect list, the queued sprites, present, clear.
void EndFrame();
// Darkens the whole screen: opacity 0 draws nothing, 255 is black.
void DrawBlackVeil(int opacity);
// Clamps a veil opacity worked out from a fade counter to 0..255.
int ClampOpacity(int opacity);
// Runs whole frames that only step a screen's fade counter by one towards target; false once the
// window is closed.
bool RunFade(int& counter, int target);
