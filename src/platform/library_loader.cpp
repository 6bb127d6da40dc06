/*
 * Passes the name straight to SDL, which does the loading.
 */
#include "platform/library_loader.h"

void* OpenLibrary(const char* fileName) { return SDL_LoadObject(fileName); }
