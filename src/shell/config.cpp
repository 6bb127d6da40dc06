#include "shell/config.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/byte_order.h"
#include "platform/run_options.h"
#include "platform/save_folder.h"
#include "shell/kept_file.h"
#include "shell/sound_bank.h"

int controlType = 0;

namespace {

constexpr const char* kConfigFile = kConfigFileName;
// Anything larger is not a settings file; it is not even read.
constexpr size_t kMaxConfigFileBytes = 4096;

KeptFile configFile{kConfigFile, "the settings hold for this run only", "the default settings apply",
                    "no settings are saved"};

constexpr uint32_t kControlTypeBits = 2;
constexpr uint32_t kEffectVolumeBits = 22;
constexpr uint32_t kMusicVolumeBits = 24;

constexpr uint32_t LowBits(uint32_t count) { return (uint32_t{1} << count) - 1; }

// The low `count` bits of a two's complement value.
uint32_t ToField(int value, uint32_t count) { return static_cast<uint32_t>(value) & LowBits(count); }

// The low `count` bits of a word as a signed value of that width.
int FromSignedField(uint32_t word, uint32_t count) {
  const uint32_t field = word & LowBits(count);
  const uint32_t signBit = uint32_t{1} << (count - 1);
  return static_cast<int>(field ^ signBit) - static_cast<int>(signBit);
}

void ApplyConfig(const ConfigValues& values) {
  ApplyMusicVolume(values.musicVolume);
  ApplyEffectVolume(values.effectVolume);
  controlType = values.controlType;
}

}  // namespace

std::vector<unsigned char> PackConfig(const ConfigValues& values) {
  std::vector<unsigned char> bytes;
  bytes.reserve(kConfigFileSize);
  AppendLe32(bytes, ToField(values.controlType, kControlTypeBits));
  AppendLe32(bytes, ToField(values.effectVolume, kEffectVolumeBits));
  AppendLe32(bytes, ToField(values.musicVolume, kMusicVolumeBits));
  return bytes;
}

ConfigValues UnpackConfig(const std::vector<unsigned char>& bytes) {
  std::vector<unsigned char> image = PackConfig(ConfigValues{});
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  ConfigValues values;
  values.controlType = static_cast<int>(Le32At(image, 0) & LowBits(kControlTypeBits));
  values.effectVolume = FromSignedField(Le32At(image, 4), kEffectVolumeBits);
  values.musicVolume = FromSignedField(Le32At(image, 8), kMusicVolumeBits);
  return values;
}

ConfigValues ClampConfig(const ConfigValues& values) {
  ConfigValues clamped;
  clamped.controlType = std::clamp(values.controlType, 0, 1);
  clamped.effectVolume = std::clamp(values.effectVolume, 0, 255);
  clamped.musicVolume = std::clamp(values.musicVolume, 0, 255);
  return clamped;
}

void LoadConfig() {
  std::vector<unsigned char> bytes;
  std::string reason;
  switch (ReadKeptFile(configFile, bytes, kMaxConfigFileBytes, reason)) {
    case LocalFileStatus::kMissing:
      // No file yet: the defaults, written down for next time. If that fails they still apply.
      bytes = PackConfig(ConfigValues{});
      WriteKeptFile(configFile, bytes);
      break;
    case LocalFileStatus::kUnreadable:
    case LocalFileStatus::kRead:
      break;
  }
  const ConfigValues read = UnpackConfig(bytes);
  const ConfigValues values = ClampConfig(read);
  // Each setting out of range is named with the word the file holds for it (the value read from
  // its field alone could look like another number: 0x7fffffff reads as an effect volume of -1).
  std::vector<unsigned char> stored = PackConfig(ConfigValues{});
  std::copy_n(bytes.begin(), std::min(bytes.size(), stored.size()), stored.begin());
  std::string outOfRange;
  auto name = [&](bool changed, const char* setting, size_t offset, int value) {
    if (!changed) return;
    outOfRange += (outOfRange.empty() ? "" : ", ") + std::string(setting) + " " + std::to_string(Le32At(stored, offset)) +
                  " becomes " + std::to_string(value);
  };
  name(values.controlType != read.controlType, "control style", 0, values.controlType);
  name(values.effectVolume != read.effectVolume, "effect volume", 4, values.effectVolume);
  name(values.musicVolume != read.musicVolume, "music volume", 8, values.musicVolume);
  if (!outOfRange.empty()) {
    ReportProblem(SaveFilePath(kConfigFile) + ": settings out of range are brought into range (" + outOfRange + ")");
  }
  ApplyConfig(values);
}

void SaveConfig(int effectVolume, int musicVolume, int type) {
  ConfigValues values;
  values.controlType = type;
  values.effectVolume = effectVolume;
  values.musicVolume = musicVolume;
  WriteKeptFile(configFile, PackConfig(ClampConfig(values)));
}
