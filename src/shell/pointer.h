#pragma once
// The pointer the game draws itself: one picture for the menus and one per character in a stage.

// 0 in the menus; a running stage selects its character's pointer (1 to 3).
extern int pointerIndex;
extern int pointerImages[4];

void LoadPointerImages();
// The common last step of every drawing routine: the pointer picture centred on the pointer.
void DrawPointer();
