#pragma once
// Shared libraries loaded when first needed rather than at start-up: each one loaded this way is
// work (mapping, linking, its own start-up code) that a run which never uses it does not pay for.
#include <SDL.h>

// Opens the library named by its file name (SONAME); null when it cannot be had (SDL_GetError says
// why). A library already open is shared.
void* OpenLibrary(const char* fileName);

// Sets `function` to the library's function `name`; false when the library has none.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}
