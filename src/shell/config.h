#pragma once
// The player's settings and their file "config.dat". controlType picks how the pointer moves the
// terrain: 0 drag style, anything else button style.
#include <vector>

extern int controlType;

struct ConfigValues {
  int controlType = 0;
  int effectVolume = 191;
  int musicVolume = 191;
};

// "config.dat" is three little-endian words: controlType in bits 0-1 of the first (unsigned), the
// effect volume in bits 0-21 of the second and the music volume in bits 0-23 of the third (both
// signed). Every other bit is reserved: written as 0, ignored on reading.
constexpr int kConfigFileSize = 12;
constexpr const char* kConfigFileName = "config.dat";

std::vector<unsigned char> PackConfig(const ConfigValues& values);
// Reads the first 12 bytes; the bytes a short file lacks are taken from the defaults' file image,
// so the fields beyond its end keep their default values.
ConfigValues UnpackConfig(const std::vector<unsigned char>& bytes);

// The values brought into the ranges the game uses: control style 0 or 1, volumes 0..255.
ConfigValues ClampConfig(const ConfigValues& values);

// Reads "config.dat" from the working directory (writing the default file when there is none) and
// applies the three settings, clamped to their ranges. A file that exists but cannot be read
// (no permission, not a regular file, larger than any settings file) is left alone for the whole
// run: the defaults apply and the terminal says so once.
void LoadConfig();
// Rewrites "config.dat" whole; when that fails the old file stays as it was, the terminal says so
// once and the game goes on.
void SaveConfig(int effectVolume, int musicVolume, int controlType);
