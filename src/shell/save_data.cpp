#include "shell/save_data.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/byte_order.h"
#include "platform/local_files.h"
#include "platform/run_options.h"
#include "platform/save_folder.h"
#include "shell/kept_file.h"
#include "shell/save_notice.h"
#include "shell/story_progress.h"

SaveData saveData;
int maxProgress = 0;

namespace {

constexpr const char* kSaveFile = kSaveFileName;
constexpr uint32_t kScrambleMask = 0x5A3C96E1u;
// Anything larger is not a save file; it is not even read.
constexpr size_t kMaxSaveFileBytes = 65536;

KeptFile saveFile{kSaveFile, "progress is kept for this run only", "playing on a fresh save in memory",
                  "nothing is saved"};
// The file as this run last read or wrote it: a file that differs on the next save was written by
// another copy of the game meanwhile.
std::vector<unsigned char> knownBytes;
bool mergeSaid = false;

void ResetInMemory() {
  for (int route = 0; route < 4; ++route) {
    for (ScoreEntry& entry : saveData.ranking[route]) entry = MakeEntry(1, 0, route, 0);
  }
  maxProgress = 0;
  saveData.reserved &= ~3;
}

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

int ShownScore(int score) { return std::clamp(score, 0, kMaxStoryScore); }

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

namespace {

// Why the bytes are not a save file, or "" when every ranking record passes its check.
std::string DamageOf(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < kSaveFileSize) {
    return std::to_string(bytes.size()) + " bytes instead of " + std::to_string(kSaveFileSize);
  }
  for (int record = 0; record < 12; ++record) {
    const ScoreEntry entry = GetRecord(bytes, 20u * record);
    if (entry.check != CheckWord(entry.area, entry.stage, entry.route, entry.score)) {
      return "ranking record " + std::to_string(record + 1) + " fails its check";
    }
  }
  return "";
}

}  // namespace

bool IsUsableContinueRecord(const ScoreEntry& record) {
  if (record.area == 0) return true;
  const bool place = (record.area >= 1 && record.area <= 8 && record.stage >= 0 && record.stage <= 4) ||
                     (record.area == kEndingArea && record.stage == 0);
  return place && record.route >= 0 && record.route <= 3 && record.score >= 0 && record.score <= kMaxStoryScore;
}

namespace {

// The best three of the two rankings of a route. An entry both hold (from the file both copies
// read) counts once.
void MergeRanking(ScoreEntry (&ours)[3], const ScoreEntry (&theirs)[3]) {
  std::vector<ScoreEntry> all(std::begin(ours), std::end(ours));
  std::vector<ScoreEntry> onlyOurs = all;
  for (const ScoreEntry& entry : theirs) {
    const auto same = std::find_if(onlyOurs.begin(), onlyOurs.end(), [&](const ScoreEntry& e) {
      return e.area == entry.area && e.stage == entry.stage && e.route == entry.route && e.score == entry.score;
    });
    if (same != onlyOurs.end()) onlyOurs.erase(same);
    else all.push_back(entry);
  }
  std::stable_sort(all.begin(), all.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
  std::copy_n(all.begin(), 3, ours);
}

// Another copy of the game saved since this one read the file: its progress is kept too, the
// furthest stage reached and each route's best scores.
void MergeWithNewerFile() {
  std::vector<unsigned char> bytes;
  std::string reason;
  if (ReadLocalFile(SaveFilePath(kSaveFile), bytes, kMaxSaveFileBytes, reason) != LocalFileStatus::kRead) return;
  if (bytes == knownBytes || !DamageOf(bytes).empty()) return;
  const int theirProgress = static_cast<int>(Le32At(bytes, 244));
  if (theirProgress > maxProgress && theirProgress <= kProgressAfterEnding) maxProgress = theirProgress;
  for (int route = 0; route < 4; ++route) {
    ScoreEntry theirs[3];
    for (int k = 0; k < 3; ++k) theirs[k] = GetRecord(bytes, 20u * (3 * route + k));
    MergeRanking(saveData.ranking[route], theirs);
  }
  if (!mergeSaid) {
    mergeSaid = true;
    ReportProblem(SaveFilePath(kSaveFile) + " was saved by another copy of the game meanwhile: its furthest stage "
                  "and best scores are kept along with this run's");
  }
}

void WriteSave(const std::vector<unsigned char>& bytes) {
  if (WriteKeptFile(saveFile, bytes)) knownBytes = bytes;
}

}  // namespace

void ResetSaveData() {
  ResetInMemory();
  // The fresh file continues at route 0's first story scene; memory keeps its continue record.
  WriteSave(EncodeSaveFile(saveData, 0, MakeEntry(1, 0, 0, 0)));
}

void LoadSaveData() {
  knownBytes.clear();
  mergeSaid = false;
  std::vector<unsigned char> bytes;
  std::string reason;
  switch (ReadKeptFile(saveFile, bytes, kMaxSaveFileBytes, reason)) {
    case LocalFileStatus::kMissing:
      ResetSaveData();
      return;
    case LocalFileStatus::kUnreadable:
      // Perhaps a good save the game may not read just now: never overwrite it.
      ResetInMemory();
      NoteSaveProblem(std::string(kSaveFile) + " (" + reason + ")");
      return;
    case LocalFileStatus::kRead:
      break;
  }
  const std::string damage = DamageOf(bytes);
  if (!damage.empty()) {
    // Keep the damaged file before the fresh one replaces it, under a name of its own so that no
    // earlier copy is lost; if no copy can be made, leave it alone.
    const std::string copy = WriteNewLocalFile(SaveFilePath(kDamagedSaveFile), bytes, reason);
    if (copy.empty()) {
      ResetInMemory();
      saveFile.leftAlone = true;
      ReportProblem(SaveFilePath(kSaveFile) + " is damaged (" + damage + ") and cannot be copied to " +
                    SaveFilePath(kDamagedSaveFile) + " (" + reason +
                    "); it is left as it is and nothing is saved this run");
      NoteSaveProblem(std::string(kSaveFile) + " (" + damage + ")");
      return;
    }
    ReportProblem(SaveFilePath(kSaveFile) + " is damaged (" + damage + "): kept as " + copy +
                  " and replaced by a fresh save");
    ResetSaveData();
    return;
  }
  knownBytes = bytes;
  for (int record = 0; record < 12; ++record) saveData.ranking[record / 3][record % 3] = GetRecord(bytes, 20u * record);
  saveData.reserved = static_cast<int>(Le32At(bytes, 240));
  maxProgress = static_cast<int>(Le32At(bytes, 244));
  if (maxProgress < 0 || maxProgress > kProgressAfterEnding) {
    ReportProblem(SaveFilePath(kSaveFile) + ": the furthest stage reached (" + std::to_string(maxProgress) +
                  ") is out of range and counts as none");
    maxProgress = 0;
  }
  saveData.continueRecord = GetRecord(bytes, 248);
  const ScoreEntry& record = saveData.continueRecord;
  if (!IsUsableContinueRecord(record)) {
    ReportProblem(SaveFilePath(kSaveFile) + ": the continue point (area " + std::to_string(record.area) + ", stage " +
                  std::to_string(record.stage) + ", route " + std::to_string(record.route) + ", score " +
                  std::to_string(record.score) + ") is out of range and counts as empty");
    saveData.continueRecord = ScoreEntry{};
  }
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
  if (!saveFile.leftAlone) MergeWithNewerFile();
  WriteSave(EncodeSaveFile(saveData, maxProgress, saveData.continueRecord));
}
