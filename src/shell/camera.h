#pragma once
// The stage camera: the world point shown at the screen's top-left corner. World-anchored effects
// read the integer offsets (minus the truncated camera position) at every drawing.

extern double cameraX;
extern double cameraY;
extern int cameraOffsetX;
extern int cameraOffsetY;

// Whether the camera follows the player along each axis; set by the stage's builder.
extern bool followX;
extern bool followY;
