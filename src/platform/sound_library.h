#pragma once
// SDL_mixer, which decodes the sound files and opens the audio device, with the many codec
// libraries it brings (MOD, MIDI, FLAC, Opus, ...): loaded on first use, so that a run which
// decodes no sound and opens no device (a headless replay on a pack without sounds) skips them.
#include <SDL_mixer.h>

#include <string>

struct SoundLibrary {
  decltype(&Mix_Init) init;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_OpenAudioDevice) openAudioDevice;
  decltype(&Mix_QuerySpec) querySpec;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_HookMusic) hookMusic;
  decltype(&Mix_LoadWAV_RW) loadWavRw;
  decltype(&Mix_FreeChunk) freeChunk;
};

// The library's functions, loaded at the first call; null when it cannot be loaded (SDL_GetError
// says why), and then at every later call too.
const SoundLibrary* LoadSoundLibrary();
// Why the library could not be loaded (naming its file), once LoadSoundLibrary gave null.
const std::string& SoundLibraryProblem();
