#include "shell/save_data.h"

#include <cstdint>

#include "platform/byte_order.h"
#include "platform/local_files.h"

SaveData saveData;
int maxProgress = 0;

namespace {

constexpr const char* kSaveFile = "SaveData.dat";
constexpr uint32_t kScrambleMask = 0x5A3C96E1u;

void PutRecord(std::vector<unsigned char>& bytes, const ScoreEntry& entry) {
  for (int value : {entry.area, entry.stage, entry.route, entry.score, entry.check}) {
    AppendLe32(bytes, static_cast<uint32_t>(value) ^ kScrambleMask);
  }
}

ScoreEntry GetRecord(const std::vector<unsigned char>& bytes, size_t offset) {
  int words[5];
  for (int k = 0; k < 5; ++k) words[k] = static_cast<int>(Le32At(bytes, offset + 4u * k) ^ kScrambleMask);
  return {words[0], words[1], words[2], words[3], words[4]};
}

}  // namespace

int CheckWord(int area, int stage, int route, int score) { return ~((area ^ route) | (stage ^ score)); }

ScoreEntry MakeEntry(int area, int stage, int route, int score) {
  return {area, stage, route, score, CheckWord(area, stage, route, score)};
}

std::vector<unsigned char> EncodeSaveFile(const SaveData& data, int progress, const ScoreEntry& continueRecord) {
  std::vector<unsigned char> bytes;
  bytes.reserve(kSaveFileSize);
  for (const auto& route : data.ranking) {
    for (const ScoreEntry& entry : route) PutRecord(bytes, entry);
  }
  AppendLe32(bytes, static_cast<uint32_t>(data.reserved));
  AppendLe32(bytes, static_cast<uint32_t>(progress));
  PutRecord(bytes, continueRecord);
  return bytes;
}

void ResetSaveData() {
  for (int route = 0; route < 4; ++route) {
    for (ScoreEntry& entry : saveData.ranking[route]) entry = MakeEntry(1, 0, route, 0);
  }
  maxProgress = 0;
  saveData.reserved &= ~3;
  // The fresh file continues at route 0's first story scene; memory keeps its continue record.
  ReplaceLocalFile(kSaveFile, EncodeSaveFile(saveData, 0, MakeEntry(1, 0, 0, 0)));
}

void LoadSaveData() {
  std::vector<unsigned char> bytes;
  // A missing, unreadable or short file counts as damaged and is replaced by a fresh one.
  if (!ReadLocalFile(kSaveFile, bytes) || bytes.size() < kSaveFileSize) {
    ResetSaveData();
    return;
  }
  for (int record = 0; record < 12; ++record) {
    const ScoreEntry entry = GetRecord(bytes, 20u * record);
    if (entry.check != CheckWord(entry.area, entry.stage, entry.route, entry.score)) {
      ResetSaveData();
      return;
    }
    saveData.ranking[record / 3][record % 3] = entry;
  }
  saveData.reserved = static_cast<int>(Le32At(bytes, 240));
  maxProgress = static_cast<int>(Le32At(bytes, 244));
  saveData.continueRecord = GetRecord(bytes, 248);
}

void SaveProgress(int area, int stage, int route, int score) {
  const ScoreEntry entry = MakeEntry(area, stage, route, score);
  saveData.continueRecord = entry;
  if (route >= 0 && route < 4) {
    ScoreEntry* ranks = saveData.ranking[route];
    if (score > ranks[0].score) {
      ranks[2] = ranks[1];
      ranks[1] = ranks[0];
      ranks[0] = entry;
    } else if (score > ranks[1].score) {
      ranks[2] = ranks[1];
      ranks[1] = entry;
    } else if (score > ranks[2].score) {
      ranks[2] = entry;
    }
  }
  // A save that cannot be written leaves the old file; the game goes on with its memory copy.
  ReplaceLocalFile(kSaveFile, EncodeSaveFile(saveData, maxProgress, saveData.continueRecord));
}
