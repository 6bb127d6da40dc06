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

int CheckWord(int area, int stage, int route, int score);
ScoreEntry MakeEntry(int area, int stage, int route, int score);

void LoadSaveData();
void ResetSaveData();
// Sets the continue record, enters the score in the route's ranking and rewrites the file.
void SaveProgress(int area, int stage, int route, int score);

// The file image of the given state (the continue record as given).
std::vector<unsigned char> EncodeSaveFile(const SaveData& data, int progress, const ScoreEntry& continueRecord);
