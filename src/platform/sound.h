#pragma once
// Sound playback: effects that may overlap themselves, and music that plays an intro once and then a
// loop forever. Every operation on an invalid handle does nothing. Volumes are 0..255 on a
// logarithmic scale: the amplitude is sqrt(volume / 255).

// Opens the audio device; with device false (headless) nothing is played but sounds still load and
// every call behaves. Returns 0, or -1 when no audio can be had (the game then stays silent).
int SoundSystemInit(bool device);
void SoundSystemEnd();

// Loads a WAV or MP3 data file (path as for ReadDataFile). A play takes the buffers in turn, so the
// sound may sound up to `buffers` times at once. Returns a handle > 0, or -1.
int LoadSound(const char* path, int buffers);
// A sound that, played looped, gives the intro once and then the loop file forever, joined without a
// gap. Played with type 0 or 1 it gives the intro and one pass of the loop. Returns a handle > 0, or -1.
int LoadLoopingSound(const char* introPath, const char* loopPath);

// type 0: plays and returns when it ends; 1: plays in the background; 3: loops. A buffer that is
// still playing is left alone unless restart is 1. Type 0 returns at once when no audio device is
// open or when nothing was started. Other types do nothing and give -1.
int PlaySound(int handle, int type, int restart);
int StopSound(int handle);
// 1 while any buffer of the sound plays, 0 otherwise (and for an invalid handle).
int IsSoundPlaying(int handle);
int SetSoundVolume(int volume, int handle);
int DeleteSound(int handle);

// Turns the limiter of the mix on or off (off at start): the game's own mix keeps every sum under
// -1 dBFS however many sounds overlap.
void SetMixLimiter(bool on);

// Mixes the next `frames` frames of every playing sound into `stereoFrames` (interleaved left/right,
// signed 16-bit, 44100 Hz), advancing them as the audio device would. For headless runs and checks;
// with a device open the device takes its frames by itself.
int MixSoundOutput(short* stereoFrames, int frames);
