#pragma once
// The tail every front-end drawing routine shares, and the black veil its fades draw.

// The pointer, the effect list, the queued sprites, present, clear.
void EndFrame();
// Darkens the whole screen: opacity 0 draws nothing, 255 is black.
void DrawBlackVeil(int opacity);
// Clamps a veil opacity worked out from a fade counter to 0..255.
int ClampOpacity(int opacity);
