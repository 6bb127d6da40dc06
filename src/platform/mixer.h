#pragma once
// The device-free audio core: the one PCM format every sound is turned into and the mixer that sums
// the playing voices into output frames. Nothing here touches an
// audio device or locks anything; the caller serialises access (the sound layer holds its lock around
// every call while the device's callback may run).
#include <cstddef>
#include <cstdint>
#include <vector>

// Output and storage format: 44100 frames per second, two channels, signed 16-bit, interleaved L R.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Amplitude factor of a 0..255 volume (clamped): sqrt(volume / 255), which is the level of
// 1000 * log10(volume / 255) hundredths of a decibel; 0 is silence.
float VolumeAmplitude(int volume);

// One buffer of a sound: an independent play position.
struct MixVoice {
  bool playing = false;
  bool looping = false;  // the body repeats forever
  bool inIntro = false;  // still in the intro part
  size_t position = 0;   // next frame within the current part
  uint32_t serial = 0;   // new for every start, so a caller can tell whether its play still runs
};

// A loaded sound. A play runs the intro (if any) once, then the body: once for a plain play, forever
// for a looped one. An ordinary sound has only a body.
struct MixSound {
  int handle = 0;
  std::vector<int16_t> intro;
  std::vector<int16_t> body;
  std::vector<MixVoice> voices;  // one per buffer
  size_t nextVoice = 0;          // the buffer the next play takes
  int volume = 255;
  float amplitude = 1.0f;
};

// The limiter of the game's mix: a sum louder than the ceiling (-1 dBFS) is turned down at once, just
// enough, and the gain comes back over about a tenth of a second. A mix that stays under the
// ceiling passes unchanged, so music that plays alone keeps its level.
constexpr float kLimiterCeiling = 0.89f * 32767.0f;

struct Mixer {
  std::vector<MixSound> sounds;
  bool limiting = false;      // off: sums only saturate at the 16-bit limits (raw playback)
  float limiterGain = 1.0f;   // the limiter's gain of the last frame
  int lastHandle = 0;  // handles are never reused, so a stale handle stays invalid
  uint32_t lastSerial = 0;
  std::vector<float> scratch;
};

struct MixPlay {
  bool valid = false;    // the handle named a sound
  bool started = false;  // a buffer (re)started; false when the buffer in turn was busy and left alone
  size_t voice = 0;
  uint32_t serial = 0;
};

// Adds a sound with `buffers` voices (at least 1). Returns its handle (> 0).
int MixerAddSound(Mixer& mixer, std::vector<int16_t> intro, std::vector<int16_t> body, int buffers);
MixSound* MixerFind(Mixer& mixer, int handle);
const MixSound* MixerFind(const Mixer& mixer, int handle);
// Takes the buffer in turn. A buffer still playing is left alone unless `restart`, which starts it
// again from its first frame.
MixPlay MixerPlay(Mixer& mixer, int handle, bool loop, bool restart);
bool MixerStop(Mixer& mixer, int handle);
bool MixerIsPlaying(const Mixer& mixer, int handle);
// True while the play that returned `serial` on that voice still sounds.
bool MixerPlayRuns(const Mixer& mixer, int handle, size_t voice, uint32_t serial);
bool MixerSetVolume(Mixer& mixer, int handle, int volume);
// Takes the sound out of the mixer (its voices stop) and hands it to `removed` so the caller can free
// its data outside any lock.
bool MixerRemove(Mixer& mixer, int handle, MixSound& removed);
// Mixes the next `frames` stereo frames of every playing voice into `out` (2 * frames samples), which
// is overwritten. Sums saturate at the 16-bit limits; with the limiter on they stay under its ceiling.
void MixerMix(Mixer& mixer, int16_t* out, size_t frames);
// The limiter's pass over `frames` mixed stereo frames, in place.
void LimitMix(float& gain, float* stereo, size_t frames);
