#pragma once
// The game's readers of outside data, each fed one input through the very function the game calls.
// Every entry also checks what the reader promises (values in range, a written file read back the
// same) and aborts with a message when a promise is broken, so that a fuzzer reports it as a crash
// and the corpus replay fails on it.
#include <cstddef>
#include <cstdint>
#include <string>

// "SaveData.dat" through LoadSaveData, then a save and a second load.
int ExerciseSaveBytes(const uint8_t* data, size_t size);
// "config.dat" through LoadConfig, then a save and a second load.
int ExerciseConfigBytes(const uint8_t* data, size_t size);
// An input log through ParseInputLog, played back and recorded again.
int ExerciseInputLogBytes(const uint8_t* data, size_t size);
// A dialogue script under dat\txt through OpenTalkScript and LoadNextPage.
int ExerciseDialogueBytes(const uint8_t* data, size_t size);
// A picture under dat\Image through LoadImage, LoadImageGrid and LoadPixelImage (headless screen).
int ExercisePictureBytes(const uint8_t* data, size_t size);
// A sound under dat\SE through LoadSound and LoadLoopingSound (decoding without a device).
int ExerciseSoundBytes(const uint8_t* data, size_t size);

// The entry of a target by name ("save", "config", "input-log", "dialogue", "picture", "sound"), or
// nullptr.
using ReaderEntry = int (*)(const uint8_t*, size_t);
ReaderEntry ReaderEntryNamed(const std::string& name);
