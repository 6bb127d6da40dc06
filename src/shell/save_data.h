#pragma once
// "SaveData.dat": the best three scores of each route, the furthest stage reached and the point a
// story continues from. Every record is scrambled with a fixed mask and carries a check word.
#include <vector>

struct ScoreEntry {
  int area = 0;
  int stage = 0;
  int route = 0;
  int score = 0;
  int check = 0;
};

constexpr int kSaveFileSize = 268;

struct SaveData {
  ScoreEntry ranking[4][3];  // per route, best first
  int reserved = 0;
  ScoreEntry continueRecord;
};

extern SaveData saveData;
// The furthest stage ever reached, (area - 1) x 4 + stage.
extern int maxProgress;
// maxProgress once the ending has been seen: it unlocks story select, the other characters in
// practice and the last music track.
constexpr int kProgressAfterEnding = 33;

// The highest story score a continue record may hold. Far below the int limit, so that the stage
// results added to a loaded score can never overflow.
constexpr int kMaxStoryScore = 999999999;

constexpr const char* kSaveFileName = "SaveData.dat";

// The copy of a damaged save file that is kept before a fresh one replaces it.
constexpr const char* kDamagedSaveFile = "SaveData.dat.damaged";

int CheckWord(int area, int stage, int route, int score);
// A ranking score as shown: a record may pass its check with any value, but no story score lies
// outside 0..kMaxStoryScore, and nothing wider fits beside its label.
int ShownScore(int score);
ScoreEntry MakeEntry(int area, int stage, int route, int score);

// A continue record the story mode can resume from: area 0 (nothing to continue), a stage 0..4 of
// an area 1..8, or the ending (area 9, stage 0); route 0..3; score 0..kMaxStoryScore.
bool IsUsableContinueRecord(const ScoreEntry& record);

// Reads "SaveData.dat". A missing file is replaced by a fresh one. A damaged one (short, a ranking
// record failing its check) is first kept as kDamagedSaveFile. A file that exists but cannot be
// read is left alone: the game plays on a fresh save in memory and writes no save this run. A
// continue record or a furthest stage out of range counts as empty. Each of these is said once on
// the terminal.
void LoadSaveData();
void ResetSaveData();
// Sets the continue record, enters the score in the route's ranking and rewrites the file. A save
// that cannot be written is said once on the terminal; the game goes on with its memory copy.
void SaveProgress(int area, int stage, int route, int score);

// The file image of the given state (the continue record as given).
std::vector<unsigned char> EncodeSaveFile(const SaveData& data, int progress, const ScoreEntry& continueRecord);
