#include "shell/config.h"

#include <algorithm>
#include <cstdint>

#include "platform/byte_order.h"
#include "platform/local_files.h"
#include "shell/sound_bank.h"

int controlType = 0;

namespace {

constexpr const char* kConfigFile = "config.dat";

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

void LoadConfig() {
  std::vector<unsigned char> bytes;
  if (!ReadLocalFile(kConfigFile, bytes)) {
    // No file yet: the defaults, written down for next time. If that fails they still apply.
    bytes = PackConfig(ConfigValues{});
    ReplaceLocalFile(kConfigFile, bytes);
  }
  ApplyConfig(UnpackConfig(bytes));
}

void SaveConfig(int effectVolume, int musicVolume, int type) {
  ConfigValues values;
  values.controlType = type;
  values.effectVolume = effectVolume;
  values.musicVolume = musicVolume;
  ReplaceLocalFile(kConfigFile, PackConfig(values));
}
