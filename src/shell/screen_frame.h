#pragma once
// What every front-end screen shares: the frame tail of its drawing routine, its fades, and pictures
// drawn centred on a point.

// The pointer, the effect list, the queued sprites, present, clear.
void EndFrame();
// Darkens the whole screen: opacity 0 draws nothing, 255 is black.
void DrawBlackVeil(int opacity);
// Clamps a veil opacity worked out from a fade counter to 0..255.
int ClampOpacity(int opacity);
// Runs whole frames that only step a screen's fade counter by one towards target; false once the
// window is closed.
bool RunFade(int& counter, int target);
// A picture centred on (x, y) at its natural size, with its transparency.
void DrawCentred(double x, double y, int image);
