// "SaveData.dat": the fresh file, the ranking rules, damaged files and saves that cannot finish.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/save_data.h"
#include "shell/save_notice.h"
#include "shell/story_progress.h"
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
    std::filesystem::remove(folder.path + "/SaveData.dat.damaged");
    saveData = SaveData{};
    testing::internal::CaptureStderr();
    LoadSaveData();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(maxProgress, c.reset ? 0 : 11) << c.what;
    EXPECT_EQ(saveData.ranking[3][0].score, c.reset ? 0 : 7000) << c.what;
    EXPECT_EQ(Saved(), c.reset ? FreshFile() : c.bytes) << c.what;
    // The damaged file is kept beside the fresh one, and the terminal says so.
    EXPECT_EQ(std::filesystem::exists(folder.path + "/SaveData.dat.damaged"), c.reset) << c.what;
    if (c.reset) {
      EXPECT_EQ(ReadFile(folder.path + "/SaveData.dat.damaged"), c.bytes) << c.what;
      EXPECT_NE(said.find("kept as SaveData.dat.damaged and"), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "") << c.what;
    }
  }
}

TEST_F(SaveFile, EveryDamagedSaveIsKeptUnderItsOwnNameAndNoLinkIsWrittenThrough) {
  std::filesystem::create_directory(folder.path + "/elsewhere");
  WriteFile(folder.path + "/elsewhere/precious", "not to be touched");
  // A link where the second copy would go: it is passed by, not written through.
  std::filesystem::create_symlink("elsewhere/precious", folder.path + "/SaveData.dat.damaged-2");
  const std::string damaged[] = {"first damage", "second damage", "third damage"};
  const char* keptAs[] = {"SaveData.dat.damaged", "SaveData.dat.damaged-3", "SaveData.dat.damaged-4"};
  for (int k = 0; k < 3; ++k) {
    WriteFile(folder.path + "/SaveData.dat", damaged[k]);
    testing::internal::CaptureStderr();
    LoadSaveData();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::string("kept as ") + keptAs[k] + " and"), std::string::npos) << said;
    EXPECT_EQ(Saved(), FreshFile());
  }
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ReadFile(folder.path + "/" + keptAs[k]), damaged[k]);
  EXPECT_EQ(ReadFile(folder.path + "/elsewhere/precious"), "not to be touched");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path + "/SaveData.dat.damaged-2"));
}

// The state in memory after loading `bytes` as the save file.
void LoadBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
  saveData = SaveData{};
  maxProgress = 0;
  LoadSaveData();
}

TEST_F(SaveFile, ASaveWrittenByAnotherCopyMeanwhileIsMergedNotOverwritten) {
  // Both copies start from the same file, with route 0's entries 9000, 5000, 100.
  SaveData base;
  for (int route = 0; route < 4; ++route) {
    for (ScoreEntry& entry : base.ranking[route]) entry = MakeEntry(1, 0, route, 0);
  }
  base.ranking[0][0] = MakeEntry(3, 1, 0, 9000);
  base.ranking[0][1] = MakeEntry(2, 1, 0, 5000);
  base.ranking[0][2] = MakeEntry(1, 2, 0, 100);
  const std::string path = folder.path + "/SaveData.dat";
  LoadBytes(path, EncodeSaveFile(base, 20, MakeEntry(6, 1, 0, 100)));
  // Meanwhile the other copy finishes the story with a high score on route 0 and one on route 2.
  SaveData theirs = base;
  theirs.ranking[0][2] = theirs.ranking[0][1];
  theirs.ranking[0][1] = theirs.ranking[0][0];
  theirs.ranking[0][0] = MakeEntry(9, 0, 0, 20000);
  theirs.ranking[2][0] = MakeEntry(4, 2, 2, 3000);
  const std::vector<unsigned char> finished = EncodeSaveFile(theirs, kProgressAfterEnding, MakeEntry(0, 0, 0, 0));
  WriteFile(path, std::string(finished.begin(), finished.end()));
  // This copy, still at area 6, saves a 6000 on route 0.
  testing::internal::CaptureStderr();
  SaveProgress(6, 2, 0, 6000);
  SaveProgress(6, 3, 0, 6100);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("saved by another copy of the game meanwhile"), std::string::npos) << said;
  EXPECT_EQ(said.find("another copy"), said.rfind("another copy")) << said;
  saveData = SaveData{};
  maxProgress = 0;
  LoadSaveData();
  EXPECT_EQ(maxProgress, kProgressAfterEnding);
  // Each ranking's best of both: the base's entries count once.
  const int route0[] = {20000, 9000, 6100};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(saveData.ranking[0][k].score, route0[k]) << k;
  EXPECT_EQ(saveData.ranking[2][0].score, 3000);
  EXPECT_EQ(saveData.ranking[2][1].score, 0);
  // The continue point is this copy's own.
  EXPECT_EQ(saveData.continueRecord.area, 6);
  EXPECT_EQ(saveData.continueRecord.stage, 3);
}

TEST_F(SaveFile, TwoWritersNeverRemoveEachOthersTemporaryFile) {
  // Another copy's temporary file, in the middle of its save, is neither used nor removed.
  LoadSaveData();
  WriteFile(folder.path + "/SaveData.dat.new", "another copy's save in progress");
  testing::internal::CaptureStderr();
  SaveProgress(2, 1, 0, 100);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "");
  EXPECT_EQ(ReadFile(folder.path + "/SaveData.dat.new"), "another copy's save in progress");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "SaveData.dat" || name == "SaveData.dat.new") << name;  // no temporary file left over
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

// What a fresh save gives in memory: empty rankings, nothing reached, nothing to continue.
void ExpectFreshMemory(const char* what) {
  EXPECT_EQ(maxProgress, 0) << what;
  EXPECT_EQ(saveData.ranking[3][2].score, 0) << what;
  EXPECT_EQ(saveData.ranking[3][2].route, 3) << what;
  EXPECT_EQ(saveData.continueRecord.area, 0) << what;
}

TEST_F(SaveFile, ASaveThatCannotBeReadIsLeftAloneForTheWholeRun) {
  for (const OddFileCase& odd : kOddFiles) {
    const std::string path = folder.path + "/SaveData.dat";
    std::filesystem::remove_all(path);
    MakeOddFile(odd.kind, path);
    const std::string before = DescribePath(path);
    saveData = SaveData{};
    maxProgress = 9;
    testing::internal::CaptureStderr();
    LoadSaveData();
    ExpectFreshMemory(odd.name);
    // The run goes on in memory; no save reaches the file, and the terminal said so once.
    SaveProgress(2, 1, 1, 700);
    SaveProgress(2, 2, 1, 900);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saveData.continueRecord.stage, 2) << odd.name;
    EXPECT_EQ(saveData.ranking[1][0].score, 900) << odd.name;
    EXPECT_EQ(DescribePath(path), before) << odd.name;
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << odd.name;
    EXPECT_EQ(said.find("cannot read SaveData.dat"), said.rfind("cannot read SaveData.dat")) << said;
    EXPECT_NE(said.find("left as it is"), std::string::npos) << odd.name << ": " << said;
  }
}

TEST_F(SaveFile, ADamagedSaveThatCannotBeCopiedIsLeftAsItIs) {
  WriteFile(folder.path + "/SaveData.dat", FreshFile().substr(0, 100));
  // The disk is full: a child process may write only 10 bytes, so no copy can be made.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    LoadSaveData();
    SaveProgress(3, 1, 0, 50);
    _exit(maxProgress == 0 && saveData.continueRecord.area == 3 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(folder.path + "/SaveData.dat"), FreshFile().substr(0, 100));
  EXPECT_FALSE(std::filesystem::exists(folder.path + "/SaveData.dat.damaged"));  // no copy cut short left
}

TEST(SaveFileRanking, ScoresAreShownWithinTheRangeOfAStoryScore) {
  const int cases[][2] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {12345, 12345}, {kMaxStoryScore, kMaxStoryScore},
                          {kMaxStoryScore + 1, kMaxStoryScore}, {INT_MAX, kMaxStoryScore}};
  for (const auto& c : cases) EXPECT_EQ(ShownScore(c[0]), c[1]) << c[0];
}

TEST_F(SaveFile, ContinueRecordsAndProgressOutOfRangeCountAsEmpty) {
  struct Case {
    ScoreEntry record;
    int progress;
    bool recordKept;
    bool progressKept;
  } cases[] = {
      {MakeEntry(1, 0, 0, 0), 0, true, true},
      {MakeEntry(8, 4, 3, kMaxStoryScore), 32, true, true},
      {MakeEntry(kEndingArea, 0, 2, 5), kProgressAfterEnding, true, true},
      {MakeEntry(0, 0, 0, 0), 5, true, true},
      {MakeEntry(65, 2, 0, 0), 258, false, false},  // one flipped bit of the area
      {MakeEntry(100, 3, 0, 0), 34, false, false},
      {MakeEntry(-5, 1, 0, 0), -1, false, false},
      {MakeEntry(1, 7, 0, 0), INT_MIN, false, false},
      {MakeEntry(3, -1, 0, 0), INT_MAX, false, false},
      {MakeEntry(kEndingArea, 1, 0, 0), 3, false, true},  // the ending has no stages
      {MakeEntry(2, 5, 0, 0), 3, false, true},             // an area has stages 0 to 4
      {MakeEntry(2, 1, 4, 0), 3, false, true},
      {MakeEntry(2, 1, -1, 0), 3, false, true},
      {MakeEntry(2, 1, 0, -1), 3, false, true},
      {MakeEntry(2, 1, 0, kMaxStoryScore + 1), 3, false, true},
      {MakeEntry(INT_MAX, INT_MAX, INT_MAX, INT_MAX), 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record.area << "-" << c.record.stage << " route " << c.record.route
                                    << " score " << c.record.score << " progress " << c.progress);
    SaveData data;
    for (int route = 0; route < 4; ++route) {
      for (ScoreEntry& entry : data.ranking[route]) entry = MakeEntry(1, 0, route, 10 * route);
    }
    const std::vector<unsigned char> bytes = EncodeSaveFile(data, c.progress, c.record);
    WriteFile(folder.path + "/SaveData.dat", std::string(bytes.begin(), bytes.end()));
    saveData = SaveData{};
    testing::internal::CaptureStderr();
    LoadSaveData();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saveData.continueRecord.area, c.recordKept ? c.record.area : 0);
    EXPECT_EQ(saveData.continueRecord.stage, c.recordKept ? c.record.stage : 0);
    EXPECT_EQ(saveData.continueRecord.score, c.recordKept ? c.record.score : 0);
    EXPECT_EQ(maxProgress, c.progressKept ? c.progress : 0);
    EXPECT_EQ(saveData.ranking[3][0].score, 30);  // the ranking is not touched
    EXPECT_EQ(said.empty(), c.recordKept && c.progressKept) << said;
  }
}

TEST_F(SaveFile, SavesReplaceTheFileALinkNamesAndKeepItsPermissions) {
  LoadSaveData();
  SaveProgress(2, 1, 0, 100);
  std::filesystem::create_directory(folder.path + "/elsewhere");
  std::filesystem::rename(folder.path + "/SaveData.dat", folder.path + "/elsewhere/real.dat");
  std::filesystem::create_symlink("elsewhere/real.dat", folder.path + "/SaveData.dat");
  for (const std::filesystem::perms mode : {std::filesystem::perms(0444), std::filesystem::perms(0640)}) {
    std::filesystem::permissions(folder.path + "/elsewhere/real.dat", mode);
    LoadSaveData();
    EXPECT_EQ(saveData.continueRecord.area, 2);
    SaveProgress(3, 2, 0, 200);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path + "/SaveData.dat"));
    EXPECT_EQ(std::filesystem::status(folder.path + "/elsewhere/real.dat").permissions(), mode);
    LoadSaveData();
    EXPECT_EQ(saveData.continueRecord.area, 3);
    SaveProgress(2, 1, 0, 100);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.path + "/elsewhere")) {
    EXPECT_EQ(entry.path().filename(), "real.dat");  // no temporary file left over
  }
}

TEST_F(SaveFile, AFailedSaveIsSaidOnceAndTheGameGoesOn) {
  LoadSaveData();
  TakeSaveNotice();  // none left over from elsewhere
  const std::string before = Saved();
  // The save is kept through a link into a folder that has gone: every write of this run fails.
  std::filesystem::remove(folder.path + "/SaveData.dat");
  std::filesystem::create_symlink("gone/SaveData.dat", folder.path + "/SaveData.dat");
  testing::internal::CaptureStderr();
  SaveProgress(2, 1, 0, 100);
  SaveProgress(2, 2, 0, 300);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(folder.path + "/gone"));
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(saveData.continueRecord.stage, 2);
  EXPECT_NE(said.find("cannot save SaveData.dat"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot save"), said.rfind("cannot save")) << said;
  // The player is told in the game too: on the next title or results screen, once, with the reason.
  const std::string notice = TakeSaveNotice();
  EXPECT_NE(notice.find("SaveData.dat (No such file or directory)"), std::string::npos) << notice;
  EXPECT_EQ(TakeSaveNotice(), "");
}

}  // namespace
