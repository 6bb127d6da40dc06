/*
 * Mixes 16-bit stereo sounds into one output stream without touching a device or taking a lock. A
 * sound owns its samples and a ring of voices; MixerPlay starts the next voice in the ring, and
 * MixerMix adds up what the running voices have and moves them on. Callers hold integer handles
 * rather than pointers, and a serial tells one start of a voice from a later one. Settle ties
 * starting and mixing together: it runs after each change of position, so a voice that still plays
 * has a frame to read.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kMaxBuffers = 256;

size_t PartFrames(const std::vector<int16_t>& part) { return part.size() / kMixChannels; }

// Moves a voice past the parts it has finished: intro to body, body back to its start when looping,
// and stops it after its last part. Leaves `position` on a frame that exists while it plays.
void Settle(MixVoice& voice, const MixSound& sound) {
  while (voice.playing) {
    const std::vector<int16_t>& part = voice.inIntro ? sound.intro : sound.body;
    if (voice.position < PartFrames(part)) return;
    voice.position = 0;
    if (voice.inIntro) {
      // The loop then tests the body at position 0, so an intro without a body ends the voice here
      // too.
      voice.inIntro = false;
    } else if (!voice.looping || sound.body.empty()) {
      // The test for an empty body also ends looped plays; without it a looping voice with nothing
      // to repeat would spin here forever.
      voice.playing = false;
    }
  }
}

}  // namespace

// The square root makes the middle of the scale louder than a linear factor would: volume 64 gives
// about 0.5, not 0.25.
float VolumeAmplitude(int volume) {
  const int clamped = std::clamp(volume, 0, 255);
  return static_cast<float>(std::sqrt(clamped / 255.0));
}

int MixerAddSound(Mixer& mixer, std::vector<int16_t> intro, std::vector<int16_t> body, int buffers) {
  MixSound sound;
  sound.handle = ++mixer.lastHandle;
  sound.intro = std::move(intro);
  sound.body = std::move(body);
  // At least one voice must exist, because MixerPlay takes the turn modulo the number of voices.
  sound.voices.resize(static_cast<size_t>(std::clamp(buffers, 1, kMaxBuffers)));
  // Growing the vector can move the sounds, so a pointer from MixerFind must not be kept across
  // this call.
  mixer.sounds.push_back(std::move(sound));
  return mixer.lastHandle;
}

MixSound* MixerFind(Mixer& mixer, int handle) {
  if (handle <= 0) return nullptr;
  for (MixSound& sound : mixer.sounds) {
    if (sound.handle == handle) return &sound;
  }
  return nullptr;
}

const MixSound* MixerFind(const Mixer& mixer, int handle) {
  if (handle <= 0) return nullptr;
  for (const MixSound& sound : mixer.sounds) {
    if (sound.handle == handle) return &sound;
  }
  return nullptr;
}

MixPlay MixerPlay(Mixer& mixer, int handle, bool loop, bool restart) {
  MixPlay play;
  MixSound* sound = MixerFind(mixer, handle);
  if (!sound) return play;
  play.valid = true;
  play.voice = sound->nextVoice;
  // The turn moves on even when the voice proves busy and is left alone. With two voices, the
  // third play comes back to voice 0.
  sound->nextVoice = (sound->nextVoice + 1) % sound->voices.size();
  MixVoice& voice = sound->voices[play.voice];
  // For a busy voice the caller gets the serial of the play already running there.
  play.serial = voice.serial;
  if (voice.playing && !restart) return play;
  voice.playing = true;
  voice.looping = loop;
  voice.inIntro = !sound->intro.empty();
  voice.position = 0;
  voice.serial = ++mixer.lastSerial;
  // A sound with no frames stops at once; `started` is still true, but MixerPlayRuns answers
  // false.
  Settle(voice, *sound);
  play.started = true;
  play.serial = voice.serial;
  return play;
}

bool MixerStop(Mixer& mixer, int handle) {
  MixSound* sound = MixerFind(mixer, handle);
  if (!sound) return false;
  for (MixVoice& voice : sound->voices) voice.playing = false;
  return true;
}

bool MixerIsPlaying(const Mixer& mixer, int handle) {
  const MixSound* sound = MixerFind(mixer, handle);
  if (!sound) return false;
  return std::any_of(sound->voices.begin(), sound->voices.end(),
                     [](const MixVoice& voice) { return voice.playing; });
}

bool MixerPlayRuns(const Mixer& mixer, int handle, size_t voice, uint32_t serial) {
  const MixSound* sound = MixerFind(mixer, handle);
  if (!sound || voice >= sound->voices.size()) return false;
  const MixVoice& v = sound->voices[voice];
  // The serial is compared because the voice may since have been started again for another play.
  return v.playing && v.serial == serial;
}

bool MixerSetVolume(Mixer& mixer, int handle, int volume) {
  MixSound* sound = MixerFind(mixer, handle);
  if (!sound) return false;
  sound->volume = std::clamp(volume, 0, 255);
  sound->amplitude = VolumeAmplitude(sound->volume);
  return true;
}

bool MixerRemove(Mixer& mixer, int handle, MixSound& removed) {
  for (size_t i = 0; i < mixer.sounds.size(); ++i) {
    if (handle <= 0 || mixer.sounds[i].handle != handle) continue;
    removed = std::move(mixer.sounds[i]);
    // The last sound fills the gap, which changes the order and makes pointers from MixerFind
    // stale; handles still work because they are looked up by value.
    if (i + 1 != mixer.sounds.size()) mixer.sounds[i] = std::move(mixer.sounds.back());
    mixer.sounds.pop_back();
    return true;
  }
  return false;
}

void LimitMix(float& gain, float* stereo, size_t frames) {
  // Recovers 1 - e^-1 of the way to full gain in 0.1 s.
  const float release = 1.0f - std::exp(-1.0f / (0.1f * kMixRate));
  for (size_t f = 0; f < frames; ++f) {
    float* frame = stereo + f * kMixChannels;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // Recovery comes before the peak test, so the gain that is applied has been checked against
    // this very frame.
    gain += (1.0f - gain) * release;
    // A peak of 40000 sets the gain to about 0.73. Silence never reaches the division, and both
    // channels share the gain, which keeps the stereo balance.
    if (peak * gain > kLimiterCeiling) gain = kLimiterCeiling / peak;
    frame[0] *= gain;
    frame[1] *= gain;
  }
}

void MixerMix(Mixer& mixer, int16_t* out, size_t frames) {
  const size_t samples = frames * kMixChannels;
  // The buffer only grows, so repeated calls of the same size allocate nothing.
  if (mixer.scratch.size() < samples) mixer.scratch.resize(samples);
  float* sum = mixer.scratch.data();
  std::fill(sum, sum + samples, 0.0f);

  for (MixSound& sound : mixer.sounds) {
    const float gain = sound.amplitude;
    for (MixVoice& voice : sound.voices) {
      size_t done = 0;
      // One call may cross several parts: 100 frames from a looped body of 30 are taken as 30, 30,
      // 30 and 10. Settle keeps `position` inside the part, so `count` is at least 1 and the loop
      // advances.
      while (voice.playing && done < frames) {
        const std::vector<int16_t>& part = voice.inIntro ? sound.intro : sound.body;
        const size_t count = std::min(PartFrames(part) - voice.position, frames - done);
        const int16_t* from = part.data() + voice.position * kMixChannels;
        float* to = sum + done * kMixChannels;
        // At volume 0 only the adding is skipped; the voice still moves on and ends on time.
        if (gain > 0.0f) {
          for (size_t i = 0; i < count * kMixChannels; ++i) to[i] += static_cast<float>(from[i]) * gain;
        }
        done += count;
        voice.position += count;
        Settle(voice, sound);
      }
    }
  }

  if (mixer.limiting) LimitMix(mixer.limiterGain, sum, frames);
  for (size_t i = 0; i < samples; ++i) {
    // Clamping must come before the conversion, since a sum outside the 16-bit range would not fit
    // the sample.
    const float value = std::clamp(sum[i], -32768.0f, 32767.0f);
    out[i] = static_cast<int16_t>(std::lrint(value));
  }
}
