/*
 * Feeds fuzz input to the game's readers by way of files in a per-process scratch folder, or
 * directly as text for the input log. Save and settings files are written under fixed names in the
 * working directory, while scripts, pictures and sounds go below a data root. Each exercise checks
 * what came back through Require, which aborts on a broken promise, while a refused input is an
 * ordinary result. One process runs many inputs, so one-time setup sits in function statics and
 * what an input opened is released before the next.
 */
#include "reader_fuzz_entries.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/images.h"
#include "platform/input_log.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "shell/config.h"
#include "shell/save_data.h"
#include "shell/sound_bank.h"
#include "story/dialogue.h"

namespace {

// Aborts instead of returning an error, so the fuzzer keeps the input as a crash. It is also used
// for setup steps, so a full disk or a missing folder stops the run too. Abort skips the atexit
// handlers, so the scratch folder then stays behind.
void Require(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

// An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters inside
// pattern itself, so the string returned is the real folder name.
std::string MakeScratch() {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/suzukumo-fuzz-XXXXXX";
  Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder");
  return pattern;
}

// Declared ahead because the two functions need each other: Scratch registers RemoveScratch, which
// asks Scratch for the folder name.
void RemoveScratch();

// A scratch folder for the whole process, in the temporary folder (TMPDIR) and removed when the
// process exits; the save and settings targets work in it as the game works in its folder, the
// others use it as the data root.
const std::string& Scratch() {
  static const std::string folder = MakeScratch();
  // Registered after the folder's name, so that it runs while the name is still there.
  static const bool removedAtExit = std::atexit(RemoveScratch) == 0;
  Require(removedAtExit, "the scratch folder's removal at exit");
  return folder;
}

// Runs from atexit. The error code overload keeps a failed removal from throwing while the process
// is exiting.
void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(Scratch(), ignored);
}

// Opening with trunc matters because the same name is reused for each input: a shorter input must
// not keep the tail of a longer one before it.
void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Require(static_cast<bool>(file), "the input written to the scratch folder");
}

// The working directory changes once per process. After that, bare names such as SaveData.dat land
// in the scratch folder and not where the fuzzer was started.
void EnterScratch() {
  static const bool entered = chdir(Scratch().c_str()) == 0;
  Require(entered, "the scratch folder as working directory");
}

// The data root with dat\<folder>\<name> holding the input; gives the game path.
std::string PlaceDataFile(const char* folder, const char* name, const uint8_t* data, size_t size) {
  const std::string dat = Scratch() + "/dat";
  const std::string where = dat + "/" + folder;
  static bool made = false;
  // The first call makes all three folders and sets the data root, and later calls only overwrite
  // the file. A new target with another folder name must add it to this list, or WriteBytes
  // aborts.
  if (!made) {
    made = system(("mkdir -p '" + dat + "/txt' '" + dat + "/Image' '" + dat + "/SE'").c_str()) == 0;
    Require(made, "the data folders");
    SetDataRoot(Scratch());
  }
  WriteBytes(where + "/" + name, data, size);
  return std::string("dat\\") + folder + "\\" + name;
}

// Compares the check field as well as the visible values, so a record that reads back with a
// different check counts as changed.
bool SameEntry(const ScoreEntry& a, const ScoreEntry& b) {
  return a.area == b.area && a.stage == b.stage && a.route == b.route && a.score == b.score && a.check == b.check;
}

// Valid UTF-8 (what the script reader hands to the text drawing).
bool IsUtf8(const std::string& text) {
  // Walks one character at a time: the lead byte gives the number of bytes to follow, and each of
  // those must have the form 10xxxxxx. Lead bytes 80 to C1 and F5 to FF are refused.
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    if (c < 0x80) extra = 0;
    else if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    // Catches a character cut off at the end. E3 81 82 has extra 2 and size 3, so 0 + 2 is inside
    // the text; E3 81 alone has size 2 and is refused before the loop could read past it.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

int ExerciseSaveBytes(const uint8_t* data, size_t size) {
  EnterScratch();
  WriteBytes("SaveData.dat", data, size);
  // Clears what an earlier input may have left: the side file here, then the two globals, so that
  // the checks see only what this load produced.
  std::remove("SaveData.dat.damaged");
  saveData = SaveData{};
  maxProgress = 0;
  LoadSaveData();
  Require(IsUsableContinueRecord(saveData.continueRecord), "a loaded continue record is usable");
  Require(maxProgress >= 0 && maxProgress <= kProgressAfterEnding, "the furthest stage is in range");
  // The story resumes from the record: saving it and loading again must give the same state.
  const ScoreEntry& record = saveData.continueRecord;
  SaveProgress(record.area, record.stage, record.route, record.score);
  // Copied after SaveProgress, because saving may itself change the ranking or the record. The
  // second load is compared with the state at the moment of saving, not with the fuzzed input.
  const SaveData saved = saveData;
  const int progress = maxProgress;
  saveData = SaveData{};
  LoadSaveData();
  Require(SameEntry(saveData.continueRecord, saved.continueRecord), "a saved continue record reads back");
  Require(maxProgress == progress, "the furthest stage reads back");
  for (int route = 0; route < 4; ++route) {
    for (int k = 0; k < 3; ++k) {
      Require(SameEntry(saveData.ranking[route][k], saved.ranking[route][k]), "the ranking reads back");
    }
  }
  return 0;
}

int ExerciseConfigBytes(const uint8_t* data, size_t size) {
  EnterScratch();
  WriteBytes("config.dat", data, size);
  LoadConfig();
  Require(controlType == 0 || controlType == 1, "the control style is 0 or 1");
  Require(soundBank.seVolume >= 0 && soundBank.seVolume <= 255, "the effect volume is in range");
  Require(soundBank.bgmVolume >= 0 && soundBank.bgmVolume <= 255, "the music volume is in range");
  // Local copies are needed because the second LoadConfig writes to the same globals that the
  // comparison reads.
  const int type = controlType, effect = soundBank.seVolume, music = soundBank.bgmVolume;
  SaveConfig(effect, music, type);
  LoadConfig();
  Require(controlType == type && soundBank.seVolume == effect && soundBank.bgmVolume == music,
          "saved settings read back");
  return 0;
}

int ExerciseInputLogBytes(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputLogPlayer player;
  std::string error;
  if (!ParseInputLog(text, player.runs, error)) {
    Require(!error.empty(), "a refused log says why");
    return 0;
  }
  // Play the first frames (a log may ask for billions) and record them again.
  InputLogRecorder recorder;
  FrameInput frame;
  std::vector<FrameInput> played;
  // The size test comes first, so no frame is taken from the player once 20000 are held. The
  // copies in played are the reference for the second playback.
  while (played.size() < 20000 && NextLoggedFrame(player, frame)) {
    Require(frame.buttons >= 0 && frame.buttons <= 3 && frame.keys >= 0 && frame.keys <= 31, "frame fields in range");
    played.push_back(frame);
    RecordFrame(recorder, frame);
  }
  // The recording must parse even when played is empty; then the loop is skipped and the first
  // request for a frame must already fail.
  InputLogPlayer again;
  Require(ParseInputLog(FormatInputLog(recorder), again.runs, error), "a recorded log parses");
  for (const FrameInput& expected : played) {
    Require(NextLoggedFrame(again, frame) && frame == expected, "a recorded log plays the same frames");
  }
  Require(!NextLoggedFrame(again, frame), "a recorded log ends where the recording ended");
  return 0;
}

int ExerciseDialogueBytes(const uint8_t* data, size_t size) {
  const std::string path = PlaceDataFile("txt", "fuzz.txt", data, size);
  TalkPage page;
  OpenTalkScript(page, path.c_str());
  Require(page.scriptFile > 0, "the script opens");
  // LoadNextPage gives 0 for each page it fills, and any other value ends the script. The page
  // limit bounds the time one input can take.
  for (int pages = 0; pages < 100000 && LoadNextPage(page) == 0; ++pages) {
    Require(IsUtf8(page.speakerName), "the speaker name is UTF-8");
    for (const std::string& line : page.lines) Require(IsUtf8(line), "a text line is UTF-8");
  }
  CloseTalkScript(page);
  Require(page.scriptFile == 0, "the script is closed");
  return 0;
}

int ExercisePictureBytes(const uint8_t* data, size_t size) {
  // Runs once per process, since the screen stays up between inputs. The lock file path and the
  // options are set before PlatformInit, and the lock goes into the scratch folder.
  static const bool started = [] {
    setenv("SUZUKUMO_LOCK_FILE", (Scratch() + "/suzukumo.lock").c_str(), 1);
    PlatformOptions options;
    options.headless = true;
    options.drawHeadless = true;
    SetPlatformOptions(options);
    return PlatformInit() == 0;
  }();
  Require(started, "the headless screen starts");
  const std::string path = PlaceDataFile("Image", "fuzz.png", data, size);
  // The same file goes through three loaders in turn, and a refusal by one does not stop the next.
  // Handles are deleted after use so that they don't pile up over many inputs.
  const int image = LoadImage(path.c_str());
  if (image > 0) {
    int width = 0, height = 0;
    Require(GetImageSize(image, &width, &height) == 0 && width > 0 && height > 0, "a loaded picture has a size");
    DrawImageRotated(400, 300, 0.5, 0.3, image, 1, 1);
    DeleteImage(image);
  }
  int cells[4] = {};
  if (LoadImageGrid(path.c_str(), 4, 2, 2, 8, 8, cells) == 0) {
    for (int cell : cells) {
      Require(cell > 0, "every cell of a loaded grid has a handle");
      DeleteImage(cell);
    }
  }
  const int pixels = LoadPixelImage(path.c_str());
  if (pixels > 0) {
    int red = 0, green = 0, blue = 0, alpha = 0;
    GetPaletteColor(pixels, 255, &red, &green, &blue, &alpha);
    SetPaletteColor(pixels, 0, 255, 0, 0, 255);
    const int rebuilt = ImageFromPixelImage(pixels);
    DeleteImage(rebuilt);
  }
  DeleteAllPixelImages();
  return 0;
}

int ExerciseSoundBytes(const uint8_t* data, size_t size) {
  // Started once and kept for later inputs.
  static const bool started = SoundSystemInit(false) == 0;
  Require(started, "the sound system starts without a device");
  const std::string path = PlaceDataFile("SE", "fuzz.wav", data, size);
  const int sound = LoadSound(path.c_str(), 2);
  if (sound > 0) {
    PlaySound(sound, 1, 1);
    // Two samples for each of the 256 frames, 512 shorts in all. Mixing by hand pulls the sound
    // through the mixer, as no device is there to ask for output.
    short frames[2 * 256];
    MixSoundOutput(frames, 256);
    Require(DeleteSound(sound) == 0, "a loaded sound can be deleted");
  }
  // The one file serves as both arguments, so a single input exercises both parts of the looping
  // loader.
  const int looping = LoadLoopingSound(path.c_str(), path.c_str());
  if (looping > 0) {
    PlaySound(looping, 3, 1);
    short frames[2 * 256];
    MixSoundOutput(frames, 256);
    Require(DeleteSound(looping) == 0, "a loaded looping sound can be deleted");
  }
  return 0;
}

// Names match exactly, including case. The replay programs answer nullptr with their usage text,
// so a new target needs its name added there too.
ReaderEntry ReaderEntryNamed(const std::string& name) {
  if (name == "save") return ExerciseSaveBytes;
  if (name == "config") return ExerciseConfigBytes;
  if (name == "input-log") return ExerciseInputLogBytes;
  if (name == "dialogue") return ExerciseDialogueBytes;
  if (name == "picture") return ExercisePictureBytes;
  if (name == "sound") return ExerciseSoundBytes;
  return nullptr;
}
