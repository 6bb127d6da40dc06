#pragma once
// The player's settings. controlType picks how the pointer moves the terrain: 0 drag style,
// anything else button style.

extern int controlType;
