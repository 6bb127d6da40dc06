#pragma once
#include <SDL.h>

// The keyboard scan code (the numbering of the game's key table) of an SDL scancode; 0 when the
// key has no place in the table.
int ScanCodeOf(SDL_Scancode code);
