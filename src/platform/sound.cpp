// Sound playback over SDL. SDL_mixer opens the device and decodes every sound file (WAV in all its
// encodings, MP3) straight into the device format, 44100 Hz stereo 16-bit PCM; the Mixer mixes
// those samples from the device callback (installed as SDL_mixer's music hook). The game thread
// changes the voices under `mixLock`, which the callback also takes.
//
// Plays of a sound loaded with LoadLoopingSound: type 3 gives the intro once and then the loop part
// forever. Types 0 and 1 give the intro followed by one pass of the loop part, so the piece ends
// where its loop would first wrap.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/run_options.h"
#include "platform/sound_library.h"

namespace {

enum class Output {
  kNone,        // not started: nothing loads, nothing plays
  kDecodeOnly,  // headless or no device: SDL_mixer opened on the dummy driver for decoding only,
                // at the first sound that needs decoding
  kDevice,      // the audio device plays the mixer
};

std::mutex mixLock;
Mixer mixer;  // guarded by mixLock

Output output = Output::kNone;
bool started = false;
int startResult = 0;
bool holdsAudioSubsystem = false;
bool mixerOpen = false;  // Mix_OpenAudioDevice succeeded
bool mixInited = false;  // Mix_Init was called and wants its Mix_Quit
bool decoderTried = false;  // OpenDecoder ran since the start
const SoundLibrary* mix = nullptr;  // set while the library is in use

constexpr int kDeviceChunkFrames = 1024;

void MixCallback(void*, Uint8* stream, int length) {
  const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * kMixChannels);
  std::lock_guard<std::mutex> guard(mixLock);
  MixerMix(mixer, reinterpret_cast<int16_t*>(stream), frames);
}

// Opens SDL_mixer in exactly the mixer's format (SDL converts if the hardware wants another).
bool OpenMixer() {
  mix = LoadSoundLibrary();
  if (!mix) return false;
  mix->init(MIX_INIT_MP3);  // without MP3 support the WAV files still load
  mixInited = true;
  if (mix->openAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kDeviceChunkFrames, nullptr, 0) != 0) {
    mix->quit();
    mixInited = false;
    return false;
  }
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (mix->querySpec(&rate, &format, &channels) == 0 || rate != kMixRate || format != AUDIO_S16SYS ||
      channels != kMixChannels) {
    SDL_SetError("the device does not take %d Hz stereo 16-bit sound", kMixRate);
    mix->closeAudio();
    mix->quit();
    mixInited = false;
    return false;
  }
  mix->allocateChannels(0);
  mixerOpen = true;
  return true;
}

void CloseMixer() {
  if (mixerOpen) {
    mix->hookMusic(nullptr, nullptr);  // waits for a running callback to finish
    mix->closeAudio();
    mixerOpen = false;
  }
  if (mixInited) mix->quit();
  mixInited = false;
}

void ReleaseAudioSubsystem() {
  if (holdsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  holdsAudioSubsystem = false;
}

// The sound libraries under SDL print their own complaints on standard error while they look for a
// device (eight lines from ALSA on a machine without a sound card). Standard error goes to /dev/null
// meanwhile; the game says itself, in one line, what it means for the player. Gives the descriptor
// to restore, or -1 when standard error was left as it was.
int HideStandardError() {
  std::fflush(stderr);
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool hidden = saved >= 0 && nothing >= 0 && dup2(nothing, STDERR_FILENO) >= 0;
  if (nothing >= 0) close(nothing);
  if (hidden) return saved;
  if (saved >= 0) close(saved);
  return -1;
}

void RestoreStandardError(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

// Opens the audio device; on failure `reason` says why.
bool OpenDevice(std::string& reason) {
  const int saved = HideStandardError();
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (opened) {
    holdsAudioSubsystem = true;
    opened = OpenMixer();
  }
  if (!opened) {
    reason = SDL_GetError();
    ReleaseAudioSubsystem();
  }
  RestoreStandardError(saved);
  if (!opened) return false;
  mix->hookMusic(MixCallback, nullptr);
  return true;
}

// Headless: the dummy driver gives SDL_mixer an open "device" to decode for; nothing is heard and the
// mixer is not attached. If audio is already running on a real driver, no second device is opened
// (sounds then fail to load). Opened at the first sound to decode, once.
void OpenDecoder() {
  if (decoderTried) return;
  decoderTried = true;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) return;
  holdsAudioSubsystem = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::string(driver) != "dummy" || !OpenMixer()) ReleaseAudioSubsystem();
}

uint32_t LittleEndian32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The library allocates a WAV file's data chunk at the size its header declares and converts the
// sample rate in one buffer, so a damaged header of a few hundred bytes could ask for gigabytes. The
// chunk headers are therefore looked at first (no samples are read here): a chunk that claims more
// than the file holds is cut to the file's end, so the library plays what is there, and a sample
// rate outside what any sound file uses is refused. "" when the file may go to the library. The
// library also takes a file that starts at "WAVE" with no RIFF header before it; its chunks follow.
std::string TameWaveHeaders(std::vector<unsigned char>& bytes) {
  size_t at = 0;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    at = 12;
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) {
    at = 4;
  } else {
    return "";
  }
  while (at + 8 <= bytes.size()) {
    unsigned char* header = bytes.data() + at;
    const size_t room = bytes.size() - at - 8;
    uint32_t size = LittleEndian32(header + 4);
    if (size > room) {
      size = static_cast<uint32_t>(room);
      for (int k = 0; k < 4; ++k) header[4 + k] = static_cast<unsigned char>(size >> (8 * k));
    }
    if (std::memcmp(header, "fmt ", 4) == 0 && size >= 8) {
      const uint32_t rate = LittleEndian32(header + 12);
      if (rate < 1000 || rate > 384000) return "a sample rate of " + std::to_string(rate) + " Hz";
    }
    at += size_t{8} + size + (size & 1);
  }
  return "";
}

// True when a WAV file (its headers already tamed) has a "fact" chunk before its data.
bool HasFactChunk(const std::vector<unsigned char>& bytes) {
  size_t at = 0;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) at = 12;
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) at = 4;
  else return false;
  while (at + 8 <= bytes.size()) {
    if (std::memcmp(bytes.data() + at, "fact", 4) == 0) return true;
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) return false;
    const size_t size = LittleEndian32(bytes.data() + at + 4);
    at += size_t{8} + size + (size & 1);
  }
  return false;
}

// Decodes a whole sound file into the mixer format. SDL_mixer converts rate, channels and sample
// format as it loads, so an intro and its loop come out as frames at the same rate and are joined
// sample for sample. Without an open mixer (no device, not even the dummy one) nothing can be
// decoded and the sound stays silent.
bool DecodeSound(const char* path, std::vector<int16_t>& samples) {
  std::vector<unsigned char> bytes;
  if (!path || !ReadDataFile(path, bytes)) return false;
  if (output == Output::kDecodeOnly) OpenDecoder();
  if (!mixerOpen) return false;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    ReportDamagedDataFile(path, bytes.empty() ? "an empty sound file" : "too large for a sound");
    return false;
  }
  const std::string refused = TameWaveHeaders(bytes);
  if (!refused.empty()) {
    ReportDamagedDataFile(path, "a damaged WAV file: " + refused);
    return false;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return false;
  // A compressed WAV file (the web page's music is IMA ADPCM) fills its last block past the end of
  // the sound; its "fact" chunk holds the true length, which keeps an intro and its loop joined
  // sample for sample. Other files load with the library's defaults (cut data plays as far as it goes).
  const bool factLength = HasFactChunk(bytes);
  if (factLength) SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  Mix_Chunk* chunk = mix->loadWavRw(source, 1);
  if (factLength) SDL_ResetHint(SDL_HINT_WAVE_FACT_CHUNK);
  if (!chunk) {
    ReportDamagedDataFile(path, std::string("not a usable sound: ") + SDL_GetError());
    return false;
  }
  // The file is let go before the samples are copied out of the decoder, so that a long piece of
  // music is held at most twice over while it loads, not three times.
  std::vector<unsigned char>().swap(bytes);
  const size_t count = chunk->alen / sizeof(int16_t);
  samples.resize(count - count % kMixChannels);
  if (!samples.empty()) SDL_memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
  mix->freeChunk(chunk);
  return true;
}

int AddSound(std::vector<int16_t> intro, std::vector<int16_t> body, int buffers) {
  std::lock_guard<std::mutex> guard(mixLock);
  return MixerAddSound(mixer, std::move(intro), std::move(body), buffers);
}

}  // namespace

int SoundSystemInit(bool device) {
  if (started) return startResult;
  started = true;
  std::string reason;
  if (device && OpenDevice(reason)) {
    output = Output::kDevice;
    startResult = 0;
    return startResult;
  }
  if (device && !LoadSoundLibrary()) {
    // Not the device's fault: the library that opens it is missing (SDL's reason names it).
    ReportProblem("the sound library cannot be loaded (" + SoundLibraryProblem() + "): the game plays without sound");
  } else if (device) {
    ReportProblem("no sound device can be opened (" + (reason.empty() ? std::string("no reason given") : reason) +
                  "): the game plays without sound");
  }
  output = Output::kDecodeOnly;
  startResult = device ? -1 : 0;
  return startResult;
}

void SoundSystemEnd() {
  CloseMixer();  // the callback no longer runs after this
  ReleaseAudioSubsystem();
  std::vector<MixSound> sounds;
  {
    std::lock_guard<std::mutex> guard(mixLock);
    sounds.swap(mixer.sounds);
    mixer.scratch.clear();
    mixer.limiting = false;  // a new start of the sound system mixes raw until the game asks again
    mixer.limiterGain = 1.0f;
  }
  output = Output::kNone;
  decoderTried = false;
  started = false;
  startResult = 0;
}

int LoadSound(const char* path, int buffers) {
  std::vector<int16_t> samples;
  if (!DecodeSound(path, samples)) return -1;
  return AddSound({}, std::move(samples), buffers);
}

int LoadLoopingSound(const char* introPath, const char* loopPath) {
  std::vector<int16_t> intro;
  std::vector<int16_t> loop;
  if (!DecodeSound(introPath, intro) || !DecodeSound(loopPath, loop)) return -1;
  return AddSound(std::move(intro), std::move(loop), 1);
}

int PlaySound(int handle, int type, int restart) {
  if (type != 0 && type != 1 && type != 3) return -1;
  MixPlay play;
  size_t frames = 0;
  {
    std::lock_guard<std::mutex> guard(mixLock);
    play = MixerPlay(mixer, handle, type == 3, restart == 1);
    if (!play.valid) return -1;
    if (const MixSound* sound = MixerFind(mixer, handle)) {
      frames = (sound->intro.size() + sound->body.size()) / kMixChannels;
    }
  }
  if (type != 0 || !play.started || output != Output::kDevice) return 0;

  // Blocking play: wait until this very play has ended. The deadline (the sound's length plus a
  // second) keeps a stalled device from hanging the game.
  const Uint64 deadline = SDL_GetTicks64() + frames * 1000 / kMixRate + 1000;
  while (SDL_GetTicks64() < deadline) {
    {
      std::lock_guard<std::mutex> guard(mixLock);
      if (!MixerPlayRuns(mixer, handle, play.voice, play.serial)) break;
    }
    SDL_Delay(2);
  }
  return 0;
}

int StopSound(int handle) {
  std::lock_guard<std::mutex> guard(mixLock);
  return MixerStop(mixer, handle) ? 0 : -1;
}

int IsSoundPlaying(int handle) {
  std::lock_guard<std::mutex> guard(mixLock);
  return MixerIsPlaying(mixer, handle) ? 1 : 0;
}

int SetSoundVolume(int volume, int handle) {
  std::lock_guard<std::mutex> guard(mixLock);
  return MixerSetVolume(mixer, handle, volume) ? 0 : -1;
}

int DeleteSound(int handle) {
  MixSound removed;  // its PCM is freed after the lock is released
  std::lock_guard<std::mutex> guard(mixLock);
  return MixerRemove(mixer, handle, removed) ? 0 : -1;
}

void SetMixLimiter(bool on) {
  std::lock_guard<std::mutex> guard(mixLock);
  mixer.limiting = on;
  mixer.limiterGain = 1.0f;
}

int MixSoundOutput(short* stereoFrames, int frames) {
  if (!stereoFrames || frames <= 0) return -1;
  std::lock_guard<std::mutex> guard(mixLock);
  MixerMix(mixer, stereoFrames, static_cast<size_t>(frames));
  return 0;
}
