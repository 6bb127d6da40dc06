/*
 * Loads, plays and frees the game's sounds, keeping their handles, the two volumes and the current
 * track in one shared bank. Effects are all loaded up front and played by slot; music is loaded on
 * first use, when StartMusic stops the old track, loads the new one, sets its volume and plays it.
 * LoadAllEffects has to run before PlayEffect can find a sound in a slot. After ReleaseSounds both
 * kinds must be loaded again, which StartMusic does by itself for music.
 */
#include "shell/sound_bank.h"

#include <string>

#include "platform/sound.h"

SoundBank soundBank;
int jetToneSlot = -1;

namespace {

constexpr const char* kEffectDirectory = "dat\\SE\\";
constexpr const char* kMusicDirectory = "dat\\BGM\\";

const char* const kEffectFiles[kEffectSlotCount] = {
    "Mau_Act_Miss2.wav", nullptr,      "miniExplo仮.wav", "ShakC.wav",     "ShakD.wav",
    "ShakE.wav",         "ShakF.wav",  "ShakG.wav",       "ShakA.wav",     "ShakB.wav",
    "ShakHiC.wav",       "ShakHiHiC.wav", "ごっ.wav",     "どごーん.wav",  "ぱーん.wav",
    "ぴぽっ.wav",        "ぴゅーん.wav", "ぼよん.wav",    "ぽろろん.wav",  "MouActFin2.mp3",
    nullptr,             "けいこく.wav", "がらっ.wav",
};

struct MusicFiles {
  const char* intro;
  const char* loop;  // nullptr: the whole file loops
};

const MusicFiles kMusicFiles[kMusicCount] = {
    {"OP.wav", nullptr},
    {"Map.wav", nullptr},
    {"Stage_a.wav", "Stage_b.wav"},
    {"Boss_a.wav", "Boss_b.wav"},
    {"ED_a.wav", "ED_b.wav"},
};

bool IsValidSlot(int slot) { return slot >= 0 && slot < kEffectSlotCount; }

}  // namespace

const char* EffectFileName(int slot) { return IsValidSlot(slot) ? kEffectFiles[slot] : nullptr; }

void LoadAllEffects() {
  // Effects and music overlap freely; the game's mix is limited so that it never clips.
  SetMixLimiter(true);
  for (int slot = 0; slot < kEffectSlotCount; ++slot) {
    // A slot without a file keeps its 0; slot 20 is filled after the loop, once slot 19 has its
    // handle.
    if (!kEffectFiles[slot]) continue;
    const std::string path = std::string(kEffectDirectory) + kEffectFiles[slot];
    soundBank.effectSounds[slot] = LoadSound(path.c_str(), 3);
  }
  // The boss stages' clear jingle is the same sound as the ordinary stages'.
  soundBank.effectSounds[20] = soundBank.effectSounds[19];
}

std::vector<std::string> MusicFilePaths() {
  std::vector<std::string> paths;
  for (const MusicFiles& files : kMusicFiles) {
    paths.push_back(std::string(kMusicDirectory) + files.intro);
    if (files.loop) paths.push_back(std::string(kMusicDirectory) + files.loop);
  }
  return paths;
}

void LoadMusic(int id) {
  if (id < 0 || id >= kMusicCount) return;
  int& track = soundBank.musicTracks[id];
  if (track > 0) return;  // loaded; a failed load (-1) is tried again
  const MusicFiles& files = kMusicFiles[id];
  const std::string intro = std::string(kMusicDirectory) + files.intro;
  if (files.loop) {
    const std::string loop = std::string(kMusicDirectory) + files.loop;
    track = LoadLoopingSound(intro.c_str(), loop.c_str());
  } else {
    track = LoadSound(intro.c_str(), 3);
  }
}

void StartMusic(int id) {
  // Asking for the track already playing changes nothing, so it goes on without starting over.
  if (id < 0 || id >= kMusicCount || soundBank.currentMusic == id) return;
  StopMusic();
  LoadMusic(id);
  const int track = soundBank.musicTracks[id];
  // Set at each start because ApplyMusicVolume reaches only the current track; one that was idle
  // when the volume changed would otherwise play at its old level.
  SetSoundVolume(soundBank.bgmVolume, track);
  PlaySound(track, 3, 1);
  soundBank.currentMusic = id;
}

void StopMusic() {
  if (soundBank.currentMusic != -1) StopSound(soundBank.musicTracks[soundBank.currentMusic]);
  soundBank.currentMusic = -1;
}

void PlayEffect(int slot) {
  if (!IsValidSlot(slot)) return;
  PlaySound(soundBank.effectSounds[slot], 1, 1);
}

void StopEffectSlot() {
  if (IsValidSlot(jetToneSlot)) StopSound(soundBank.effectSounds[jetToneSlot]);
}

void ApplyEffectVolume(int volume) {
  // LoadAllEffects applies no volume, so this has to be called after it for the loaded effects to
  // follow seVolume.
  soundBank.seVolume = volume;
  for (int slot = 0; slot < kEffectSlotCount; ++slot) SetSoundVolume(volume, soundBank.effectSounds[slot]);
}

void ApplyMusicVolume(int volume) {
  soundBank.bgmVolume = volume;
  if (soundBank.currentMusic != -1) SetSoundVolume(volume, soundBank.musicTracks[soundBank.currentMusic]);
}

void ReleaseSounds() {
  for (int& track : soundBank.musicTracks) {
    DeleteSound(track);
    track = 0;
  }
  int& shared = soundBank.effectSounds[20];
  if (shared == soundBank.effectSounds[19]) shared = 0;  // deleted once, through slot 19
  for (int& effect : soundBank.effectSounds) {
    DeleteSound(effect);
    effect = 0;
  }
  // Without this, StartMusic would take a request for the last track as already playing and would
  // not load it again.
  soundBank.currentMusic = -1;
}
