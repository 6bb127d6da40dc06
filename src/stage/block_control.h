#pragma once
// Pointer control of the terrain: pivoting bars turn and sliders slide towards where the pointer
// holds them (drag style), or by the two buttons while the pointer is over them (button style).

struct Block;
struct PointerState;

// Once per substep for every block; blocks the pointer may not move are left alone.
// In the drag style a bar that is let go of and at rest is marked `resting`: while the button stays
// up, calling this again would change nothing.
void ControlBlock(Block& block, const PointerState& pointer, int style);
