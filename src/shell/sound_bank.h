#pragma once
// The game's sounds: 23 effect slots loaded at start-up, five music tracks loaded when first needed,
// one track playing at a time, and the two volumes from the configuration.
#include <string>
#include <vector>

enum MusicId { kMusicOpening = 0, kMusicMap = 1, kMusicStage = 2, kMusicBoss = 3, kMusicEnding = 4 };

constexpr int kEffectSlotCount = 23;

// Effect slots by what they sound like.
enum EffectSlot {
  kSoundMiss = 0,            // "Mau_Act_Miss2.wav", the failure sting
  kSoundSmallExplosion = 2,  // "miniExplo仮.wav"
  kSoundThud = 12,           // "ごっ.wav"
  kSoundBoom = 13,           // "どごーん.wav"
  kSoundPop = 14,            // "ぱーん.wav"
  kSoundChime = 15,          // "ぴぽっ.wav"
  kSoundWhoosh = 16,         // "ぴゅーん.wav"
  kSoundBoing = 17,          // "ぼよん.wav"
  kSoundClick = 18,          // "ぽろろん.wav"
  kSoundClear = 19,          // "MouActFin2.mp3"
  kSoundBossClear = 20,      // the same jingle, after a boss
  kSoundWarning = 21,        // "けいこく.wav", the clock's warning before the late bombardment
  kSoundBreak = 22,          // "がらっ.wav"
};
constexpr int kMusicCount = 5;

struct SoundBank {
  int seVolume = 191;
  int bgmVolume = 191;
  int effectSounds[kEffectSlotCount] = {};  // 0 = empty
  int musicTracks[kMusicCount] = {};        // 0 = not loaded yet
  int currentMusic = -1;
};

extern SoundBank soundBank;
// The thrust tone now sounding (an effect slot), -1 for none.
extern int jetToneSlot;

// The file of an effect slot under "dat\SE\", or nullptr for the empty slot 1 and slot 20,
// which shares slot 19's sound.
const char* EffectFileName(int slot);

// Loads every effect and turns the mix's limiter on.
void LoadAllEffects();
void LoadMusic(int id);
// The files of every music track (an intro and a loop for some), as LoadMusic reads them.
std::vector<std::string> MusicFilePaths();
void StartMusic(int id);
void StopMusic();
void PlayEffect(int slot);
void StopEffectSlot();
void ApplyEffectVolume(int volume);
void ApplyMusicVolume(int volume);
void ReleaseSounds();
