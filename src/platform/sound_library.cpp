/*
 * Fills one table of SDL_mixer functions, from linked addresses in a browser build and by name
 * from the shared library elsewhere.
 */
#include "platform/sound_library.h"

#include "platform/library_loader.h"

namespace {

#ifdef __EMSCRIPTEN__
// A browser build links the library into the program.
bool Load(SoundLibrary& library) {
  library = {&Mix_Init,       &Mix_Quit,    &Mix_OpenAudioDevice, &Mix_QuerySpec, &Mix_CloseAudio,
             &Mix_AllocateChannels, &Mix_HookMusic, &Mix_LoadWAV_RW, &Mix_FreeChunk};
  return true;
}
#else
bool Load(SoundLibrary& library) {
  void* object = OpenLibrary("libSDL2_mixer-2.0.so.0");
  // A name that is not found ends the chain with the table partly filled, so LoadSoundLibrary then
  // withholds it.
  return object && FindFunction(object, "Mix_Init", library.init) && FindFunction(object, "Mix_Quit", library.quit) &&
         FindFunction(object, "Mix_OpenAudioDevice", library.openAudioDevice) &&
         FindFunction(object, "Mix_QuerySpec", library.querySpec) &&
         FindFunction(object, "Mix_CloseAudio", library.closeAudio) &&
         FindFunction(object, "Mix_AllocateChannels", library.allocateChannels) &&
         FindFunction(object, "Mix_HookMusic", library.hookMusic) &&
         FindFunction(object, "Mix_LoadWAV_RW", library.loadWavRw) &&
         FindFunction(object, "Mix_FreeChunk", library.freeChunk);
}
#endif

std::string problem;

}  // namespace

const SoundLibrary* LoadSoundLibrary() {
  static SoundLibrary library{};
  // C++ runs this initialiser once even when threads race here, so later calls reuse the first
  // outcome.
  static const bool loaded = [] {
    const bool done = Load(library);
    // Copied at once, because later SDL calls can overwrite the error text.
    if (!done) problem = SDL_GetError();
    return done;
  }();
  return loaded ? &library : nullptr;
}

const std::string& SoundLibraryProblem() { return problem; }
