#pragma once
// Helpers shared by the tests: scratch folders, small files, and runs of the real program.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
struct ScratchFolder {
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string path;
  std::string File(const std::string& relative) const;  // creates the parent folders
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Things that may stand where the game expects a small regular file, none of which it may read:
// a folder, a FIFO with no writer, a link to /dev/zero, and a regular file far too large.
enum class OddFile { kFolder, kFifo, kEndlessDevice, kHuge };
struct OddFileCase {
  OddFile kind;
  const char* name;
};
extern const OddFileCase kOddFiles[4];
void MakeOddFile(OddFile kind, const std::string& path);
// A short description of what is at `path` now (kind, size, first bytes), to see that it is unchanged.
std::string DescribePath(const std::string& path);

// Writes an 8-bit palette PNG: indices row by row, palette of r, g, b entries, alpha per entry (tRNS).
void WritePalettePng(const std::string& path, int width, int height, const std::vector<uint8_t>& indices,
                     const std::vector<std::array<uint8_t, 3>>& palette, const std::vector<uint8_t>& alphas);

// A 16-bit 44100 Hz WAV that plays the given samples on both channels. It is stored as stereo, the
// mixer's own format, so that the samples come out of the sound library unchanged.
std::string MonoWav(const std::vector<int16_t>& samples);

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs a program with the arguments and environment in `folder` as working directory and waits
// for it; its standard output and error are kept in that folder.
ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& arguments, const std::string& folder,
                      const std::vector<std::string>& environment);
std::vector<std::string> CurrentEnvironment();

// Runs the game binary with the arguments in `folder` as working directory, with its instance lock
// in that folder, and waits for it.
ProgramRun RunGameBinary(const std::vector<std::string>& arguments, const std::string& folder);

// Field `name` of the program's headless JSON summary line, as text ("" when missing).
std::string JsonField(const std::string& line, const std::string& name);
// Whole-number field `name` of the summary line; -999999 when missing.
long JsonNumber(const std::string& line, const std::string& name);

// Makes every platform operation run headless in this test process, with the instance lock in
// `folder` (so tests may run side by side).
void UseHeadlessPlatform(const std::string& folder);
