// "SaveData.dat": the fresh file, the ranking rules, damaged files and saves that cannot finish.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/save_data.h"
#include "support/test_support.h"

namespace {

constexpr uint32_t kMask = 0x5A3C96E1u;

void PutWord(std::string& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((word >> shift) & 0xFF);
}

// A record as the file holds it: five scrambled words, the check over the plain values.
void PutRecord(std::string& bytes, int area, int stage, int route, int score) {
  const int check = ~((area ^ route) | (stage ^ score));
  for (int value : {area, stage, route, score, check}) PutWord(bytes, static_cast<uint32_t>(value) ^ kMask);
}

class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
    saveData = SaveData{};
    maxProgress = 0;
  }
  void TearDown() override { ASSERT_EQ(chdir(previous), 0); }
  std::string Saved() const { return ReadFile(folder.path + "/SaveData.dat"); }
  ScratchFolder folder;
  char previous[4096] = {};
};

std::string FreshFile() {
  std::string bytes;
  for (int route = 0; route < 4; ++route) {
    for (int entry = 0; entry < 3; ++entry) PutRecord(bytes, 1, 0, route, 0);
  }
  PutWord(bytes, 0);  // reserved
  PutWord(bytes, 0);  // furthest stage reached
  PutRecord(bytes, 1, 0, 0, 0);
  return bytes;
}

TEST_F(SaveFile, FreshInstallWritesTheDefaultFileAndContinuesOnlyAfterARestart) {
  LoadSaveData();
  EXPECT_EQ(Saved(), FreshFile());
  // This run has nothing to continue; the next run continues route 0 at area 1's story scene.
  EXPECT_EQ(saveData.continueRecord.area, 0);
  LoadSaveData();
  EXPECT_EQ(saveData.continueRecord.area, 1);
  EXPECT_EQ(saveData.continueRecord.stage, 0);
  EXPECT_EQ(saveData.continueRecord.route, 0);
  EXPECT_EQ(Saved(), FreshFile());  // reading writes nothing
}

TEST_F(SaveFile, ASaveEntersTheRankingOnlyWhenItBeatsAnEntry) {
  struct Case {
    int score;
    int expected[3];
  } cases[] = {
      {5000, {9000, 5000, 5000}},  // equal to entry 2: not above it, so it takes entry 3
      {9500, {9500, 9000, 5000}},
      {6000, {9000, 6000, 5000}},
      {100, {9000, 5000, 100}},  // equal scores do not enter
      {0, {9000, 5000, 100}},
  };
  const int before[3] = {9000, 5000, 100};
  for (const Case& c : cases) {
    ResetSaveData();
    for (int k = 0; k < 3; ++k) saveData.ranking[2][k] = MakeEntry(2, 1, 2, before[k]);
    maxProgress = 7;
    SaveProgress(3, 2, 2, c.score);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(saveData.ranking[2][k].score, c.expected[k]) << c.score << " entry " << k;
    EXPECT_EQ(saveData.ranking[1][0].score, 0);  // other routes untouched
    // What is in memory is what the next start reads.
    const SaveData written = saveData;
    saveData = SaveData{};
    LoadSaveData();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(saveData.ranking[2][k].score, written.ranking[2][k].score);
    EXPECT_EQ(maxProgress, 7);
    EXPECT_EQ(saveData.continueRecord.area, 3);
    EXPECT_EQ(saveData.continueRecord.score, c.score);
  }
}

TEST_F(SaveFile, TheEndOfTheStoryEmptiesTheContinueRecordAndKeepsTheRanking) {
  LoadSaveData();
  SaveProgress(9, 0, 1, 42000);
  SaveProgress(0, 0, 0, 0);
  LoadSaveData();
  EXPECT_EQ(saveData.continueRecord.area, 0);
  EXPECT_EQ(saveData.continueRecord.score, 0);
  EXPECT_EQ(saveData.ranking[1][0].score, 42000);
  EXPECT_EQ(saveData.ranking[0][0].score, 0);
}

TEST_F(SaveFile, DamagedFilesAreReplacedByAFreshOne) {
  std::string good;
  for (int route = 0; route < 4; ++route) {
    for (int entry = 0; entry < 3; ++entry) PutRecord(good, 2, 3, route, 7000 - 1000 * entry);
  }
  PutWord(good, 0);
  PutWord(good, 11);
  PutRecord(good, 3, 3, 0, 7000);
  struct Case {
    const char* what;
    std::string bytes;
    bool reset;
  } cases[] = {
      {"intact", good, false},
      {"a bit of a ranking score flipped", good, true},
      {"a bit of the continue record flipped (not checked)", good, false},
      {"one byte short", good.substr(0, 267), true},
      {"empty", "", true},
  };
  cases[1].bytes[5 * 20 + 12] ^= 0x10;
  cases[2].bytes[248 + 12] ^= 0x01;
  for (const Case& c : cases) {
    WriteFile(folder.path + "/SaveData.dat", c.bytes);
    saveData = SaveData{};
    LoadSaveData();
    EXPECT_EQ(maxProgress, c.reset ? 0 : 11) << c.what;
    EXPECT_EQ(saveData.ranking[3][0].score, c.reset ? 0 : 7000) << c.what;
    EXPECT_EQ(Saved(), c.reset ? FreshFile() : c.bytes) << c.what;
  }
}

TEST_F(SaveFile, ASaveThatCannotFinishLeavesThePreviousFileLoadable) {
  LoadSaveData();
  SaveProgress(2, 3, 0, 1234);
  const std::string before = Saved();

  // The disk fills up while the new file is being written: a child process may write only 100 bytes.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    SaveProgress(5, 1, 0, 99999);
    _exit(saveData.continueRecord.area == 5 ? 0 : 1);  // memory still has the new position
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Saved(), before);

  // A crash between writing and renaming leaves a stray temporary file; the save file still loads.
  WriteFile(folder.path + "/SaveData.dat.new", before.substr(0, 100));
  saveData = SaveData{};
  LoadSaveData();
  EXPECT_EQ(saveData.continueRecord.area, 2);
  EXPECT_EQ(saveData.ranking[0][0].score, 1234);
  SaveProgress(2, 4, 0, 1500);
  LoadSaveData();
  EXPECT_EQ(saveData.continueRecord.stage, 4);
}

}  // namespace
