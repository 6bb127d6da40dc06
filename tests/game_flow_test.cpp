// The whole game, headless, driven by input logs: from the title through the menus, the story and
// its stages, checked by the scene the program ends in and by what it leaves in "SaveData.dat".
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "shell/save_data.h"
#include "support/test_support.h"

namespace {

// Input log pieces. Without dialogue scripts (the data folder is empty) every talk ends on its first
// click; idle frames are generous, so that every fade and transition has ended before the next click.
std::string Idle(int frames, int x = 700, int y = 100) {
  // A log line reads count, x, y, buttons, keys: Idle(30) gives "30 700 100 0 0", thirty frames
  // with nothing held.
  return std::to_string(frames) + " " + std::to_string(x) + " " + std::to_string(y) + " 0 0\n";
}
// The button is down for a single frame, so an idle piece has to follow to release it before the
// next click. Buttons is 1 for the left button and 2 for the right.
std::string Click(int x, int y, int buttons = 1) {
  return "1 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) + " 0\n";
}

// A click shortens the logo; the menu is up 12 frames later.
const std::string kToTitleMenu = Idle(1) + Click(400, 300) + Idle(15);
// These strings and kFlows are built before main, from top to bottom within the file, so every
// piece has to stay above the table that joins them.
const std::string kNewStory = Click(384, 400) + Idle(40);
const std::string kContinue = Click(628, 400) + Idle(40);
const std::string kPractice = Click(146, 400) + Idle(40);
const std::string kConfig = Click(185, 501) + Idle(40);
// Style 1, and the music knob dragged from 191 to (400 - 144) / 2 = 128.
const std::string kConfigChanges = Click(525, 450) + Idle(2) + "1 526 175 1 0\n5 400 175 1 0\n" + Idle(2);
// The length is given because the text contains zero bytes; without it the string would end at the
// first one and be empty.
const std::string kDefaultConfig("\x00\x00\x00\x00\xBF\x00\x00\x00\xBF\x00\x00\x00", 12);
// Clicks the talk of a story scene away; the stage fades in behind its fade-out.
const std::string kThroughStoryScene = Click(400, 500) + Idle(30);
// Clicks the stage's opening talk away and plays a little.
const std::string kIntoPlay = Click(700, 100) + Idle(20);
// Esc, then a pause item: give up (the failed results take 180 frames) or quit.
const std::string kGiveUp = "1 700 100 0 16\n" + Click(400, 365) + Idle(220);
// 40 idle frames are enough here, against 220 for giving up, of which the failed results take 180.
const std::string kQuit = "1 700 100 0 16\n" + Click(400, 490) + Idle(40);

// Encodes the file with the game's own EncodeSaveFile, so the cases need not know its layout. The
// ranking is filled with scores of 0, so a higher score found after a run was put there by that
// run.
std::string SaveFileWith(int progress, ScoreEntry continueRecord) {
  SaveData data;
  for (int route = 0; route < 4; ++route) {
    for (ScoreEntry& entry : data.ranking[route]) entry = MakeEntry(1, 0, route, 0);
  }
  const std::vector<unsigned char> bytes = EncodeSaveFile(data, progress, continueRecord);
  // Built from the byte range, so zero bytes inside the file do not cut it short.
  return std::string(bytes.begin(), bytes.end());
}

// Copies of what a run left behind, taken out of the globals that the next ReadSaved overwrites.
struct Saved {
  ScoreEntry continueRecord;
  int progress = 0;
  int bestOfRoute0 = 0;
  std::string config;  // the bytes of "config.dat"
  std::string settings;  // the text of "settings.txt" ("" when there is none)
};

// What the next start of the game would read from the folder's save file.
Saved ReadSaved(const std::string& folder) {
  // LoadSaveData takes no path and reads from the working directory, so the process moves into the
  // folder and back again. The files read afterwards are named by the folder's path, which works
  // from the previous directory.
  char previous[4096];
  EXPECT_NE(getcwd(previous, sizeof previous), nullptr);
  EXPECT_EQ(chdir(folder.c_str()), 0);
  // Cleared before loading, so that the record and ranking of an earlier case cannot pass for
  // those of this run.
  saveData = SaveData{};
  LoadSaveData();
  EXPECT_EQ(chdir(previous), 0);
  const std::string settingsPath = folder + "/settings.txt";
  // A run may leave no settings.txt, so its absence becomes an empty text instead of a read of a
  // missing file.
  const std::string settings = access(settingsPath.c_str(), F_OK) == 0 ? ReadFile(settingsPath) : "";
  // The values are matched to the fields of Saved by position, so both have to change together.
  return {saveData.continueRecord, maxProgress, saveData.ranking[0][0].score, ReadFile(folder + "/config.dat"),
          settings};
}

// One row of the table: the state before the run, the input, and what must hold afterwards.
struct FlowCase {
  const char* name;
  std::string saveFile;  // empty: a fresh install
  std::string log;
  int scene;             // the scene the program ends in
  const char* lastStage; // the last stage started, "" for none
  std::function<void(const Saved&)> check;
};

// GoogleTest finds this function through the namespace of its argument and prints the case's name
// in place of the raw bytes of the struct, so it has to stay in the same namespace as FlowCase.
void PrintTo(const FlowCase& flow, std::ostream* out) { *out << flow.name; }

// Compares field by field, so a failure shows which one differs. Area 0 is an empty record, stage
// 0 is the story scene before an area's first stage, and area 9 is the ending.
void ExpectContinue(const Saved& saved, int area, int stage, int route, int score) {
  EXPECT_EQ(saved.continueRecord.area, area);
  EXPECT_EQ(saved.continueRecord.stage, stage);
  EXPECT_EQ(saved.continueRecord.route, route);
  EXPECT_EQ(saved.continueRecord.score, score);
}

class GameFlow : public testing::TestWithParam<FlowCase> {};

// The game runs as a separate process in a folder of its own, so no case inherits globals or files
// from another. The save is read only after that process has ended.
TEST_P(GameFlow, EndsInTheExpectedSceneWithTheExpectedSave) {
  const FlowCase& flow = GetParam();
  ScratchFolder folder;
  if (!flow.saveFile.empty()) WriteFile(folder.File("SaveData.dat"), flow.saveFile);
  WriteFile(folder.File("log.txt"), flow.log);
  // The scratch folder is passed as the place to run in, where the save file was put and where the
  // results are read, while the game data comes from the shared replay folder.
  const ProgramRun run = RunGameBinary({"--headless", "--data", std::string(SUZUKUMO_TEST_DATA) + "/replay-data", "--partial-data",
                                        "--input", folder.File("log.txt")},
                                       folder.path);
  // Stops the case here, since the output of a failed run is not worth parsing.
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonNumber(run.output, "scene"), flow.scene) << run.output;
  std::string lastStage = JsonField(run.output, "lastStage");
  // The field comes with its quotes: "1-1" loses its first and last character, and a bare pair of
  // quotes becomes the empty text that stands for no stage.
  if (lastStage.size() >= 2) lastStage = lastStage.substr(1, lastStage.size() - 2);  // unquoted
  EXPECT_EQ(lastStage, flow.lastStage) << run.output;
  flow.check(ReadSaved(folder.path));
}

// A run ends where its log ends, which is how the rows about closing the window work. The scene
// numbers are 0 for the title, 1 for the configuration, 3 for a story scene or the ending, 4 for
// practice, 5 for the music room, 6 after quitting and 12 for a stage.
const FlowCase kFlows[] = {
    {"new story through the area 1 story scene into stage 1-1", "",
     kToTitleMenu + kNewStory + kThroughStoryScene + kIntoPlay, 12, "1-1",
     [](const Saved& s) {
       // Starting the stage moves the record from stage 0 to stage 1 and the progress from 0 to 1;
       // closing during the story scene, further down, leaves both at 0.
       ExpectContinue(s, 1, 1, 0, 0);
       EXPECT_EQ(s.progress, 1);
     }},
    {"continue with nothing to continue starts a new story", "",
     kToTitleMenu + kContinue + kThroughStoryScene + kIntoPlay, 12, "1-1",
     [](const Saved& s) { ExpectContinue(s, 1, 1, 0, 0); }},
    {"continue goes straight to the saved stage and quitting keeps it", SaveFileWith(0, MakeEntry(2, 3, 0, 4000)),
     kToTitleMenu + kContinue + kIntoPlay + kQuit, 0, "2-3",
     [](const Saved& s) {
       // Quitting costs nothing: the score stays 4000, while giving up in a later case takes 2000
       // off.
       ExpectContinue(s, 2, 3, 0, 4000);
       EXPECT_EQ(s.progress, 7);  // stage 2-3 is the seventh
     }},
    {"continue at an area's story scene shows it before the first stage", SaveFileWith(16, MakeEntry(5, 0, 0, 100)),
     kToTitleMenu + kContinue + kThroughStoryScene + kIntoPlay, 12, "5-1",
     [](const Saved& s) { ExpectContinue(s, 5, 1, 0, 100); }},
    {"a failed stage costs 2000 and is played again", SaveFileWith(1, MakeEntry(1, 1, 0, 5000)),
     kToTitleMenu + kContinue + kIntoPlay + kGiveUp + kIntoPlay + kQuit, 0, "1-1",
     [](const Saved& s) { ExpectContinue(s, 1, 1, 0, 3000); }},
    {"the ending and the credits empty the continue record", SaveFileWith(32, MakeEntry(9, 0, 0, 5000)),
     kToTitleMenu + kContinue + Click(400, 500) + Idle(60) + Click(400, 300, 2) + Idle(60), 0, "",
     [](const Saved& s) {
       ExpectContinue(s, 0, 0, 0, 0);
       // Eight areas of four stages make 32, and the ending counts as one more.
       EXPECT_EQ(s.progress, 33);
       // The score of the finished story enters the ranking of its route, which held only zeros
       // before.
       EXPECT_EQ(s.bestOfRoute0, 5000);
     }},
    {"after the ending a new story lets the player choose the route", SaveFileWith(33, MakeEntry(0, 0, 0, 0)),
     kToTitleMenu + kNewStory + Click(600, 150) + Idle(40) + kThroughStoryScene + kIntoPlay, 12, "1-1",
     [](const Saved& s) { ExpectContinue(s, 1, 1, 2, 0); }},
    {"backing out of story select returns to the title and saves nothing", SaveFileWith(33, MakeEntry(4, 2, 1, 800)),
     kToTitleMenu + kNewStory + Click(400, 300, 2) + Idle(40), 0, "",
     [](const Saved& s) { ExpectContinue(s, 4, 2, 1, 800); }},
    {"practice: start stage 1-1, quit from the pause screen, back in the practice menu", "",
     kToTitleMenu + kPractice + Click(450, 540) + Idle(30) + kIntoPlay + kQuit, 4, "1-1 practice",
     [](const Saved& s) {
       // This is also what a fresh install reads back as: the story scene of area 1 with no score.
       ExpectContinue(s, 1, 0, 0, 0);  // practice saves nothing
       EXPECT_EQ(s.progress, 0);
     }},
    {"practice goes back to the title with a right click", "", kToTitleMenu + kPractice + Click(400, 300, 2) + Idle(40),
     0, "", [](const Saved&) {}},
    {"configuration: changes kept with OK", "", kToTitleMenu + kConfig + kConfigChanges + Click(210, 532) + Idle(40), 0,
     "",
     [](const Saved& s) {
       // Against the default, the first byte is now 1 for the style and the music value went from
       // 191 (BF) to 128 (80); the other BF is untouched.
       EXPECT_EQ(s.config, std::string("\x01\x00\x00\x00\xBF\x00\x00\x00\x80\x00\x00\x00", 12));
     }},
    {"configuration: the key layout and the assists go to settings.txt, config.dat stays 12 bytes", "",
     kToTitleMenu + kConfig + Click(360, 452) + Idle(2) + Click(80, 398) + Idle(5) + Click(365, 252) + Idle(2) +
         Click(560, 384) + Idle(2) + Click(400, 452) + Idle(5) + Click(210, 532) + Idle(40),
     0, "",
     [](const Saved& s) {
       EXPECT_EQ(s.config, kDefaultConfig);
       EXPECT_NE(s.settings.find("key_layout = arrows_push"), std::string::npos) << s.settings;
       EXPECT_NE(s.settings.find("game_speed = 70"), std::string::npos) << s.settings;
       EXPECT_NE(s.settings.find("no_damage = 1"), std::string::npos) << s.settings;
       // An assist that is off is written as 0, not left out.
       EXPECT_NE(s.settings.find("unlimited_energy = 0"), std::string::npos) << s.settings;
     }},
    {"configuration: the assist page is kept, the key layout follows Cancel", "",
     kToTitleMenu + kConfig + Click(360, 452) + Idle(2) + Click(80, 398) + Idle(5) + Click(560, 318) + Idle(2) +
         Click(400, 300, 2) + Idle(5) + Click(575, 532) + Idle(40),
     0, "",
     [](const Saved& s) {
       EXPECT_EQ(s.config, kDefaultConfig);
       // The layout was switched by the same click as in the case before, but Cancel drops it
       // before it reaches the file.
       EXPECT_EQ(s.settings.find("key_layout"), std::string::npos) << s.settings;
       // The assist page was left with a right click before Cancel was pressed, and its change
       // outlives the Cancel.
       EXPECT_NE(s.settings.find("unlimited_energy = 1"), std::string::npos) << s.settings;
     }},
    {"configuration: changes undone with Cancel", "",
     kToTitleMenu + kConfig + kConfigChanges + Click(575, 532) + Idle(40), 0, "",
     [](const Saved& s) { EXPECT_EQ(s.config, kDefaultConfig); }},
    {"closing the window in the configuration", "", kToTitleMenu + kConfig + kConfigChanges, 1, "",
     [](const Saved& s) { EXPECT_EQ(s.config, kDefaultConfig); }},
    {"closing the window in the music room", "", kToTitleMenu + Click(423, 501) + Idle(40), 5, "",
     [](const Saved&) {}},
    {"the quit button ends the program", "", kToTitleMenu + Click(668, 501) + Idle(100), 6, "", [](const Saved&) {}},
    {"closing the window during the logo", "", Idle(5), 0, "", [](const Saved&) {}},
    {"closing the window during a story scene starts no stage and keeps the scene to continue",
     SaveFileWith(16, MakeEntry(5, 0, 0, 100)), kToTitleMenu + kContinue + Idle(5), 3, "",
     [](const Saved& s) {
       // Stage 0 remains in the record, so the next continue shows the story scene again.
       ExpectContinue(s, 5, 0, 0, 100);
       EXPECT_EQ(s.progress, 16);  // stage 5-1 was never started
     }},
    {"closing the window during the first story scene", "", kToTitleMenu + kNewStory + Idle(5), 3, "",
     [](const Saved& s) {
       ExpectContinue(s, 1, 0, 0, 0);
       EXPECT_EQ(s.progress, 0);
     }},
    {"closing the window during the ending shows it again on the next continue",
     SaveFileWith(32, MakeEntry(9, 0, 0, 5000)), kToTitleMenu + kContinue + Idle(5), 3, "",
     [](const Saved& s) {
       // The record is emptied only when the ending has been seen through; here it stays at area
       // 9, although the progress has already risen from 32 to 33.
       ExpectContinue(s, 9, 0, 0, 5000);
       EXPECT_EQ(s.progress, 33);
     }},
    {"a continue record out of range counts as empty and starts a new story",
     SaveFileWith(258, MakeEntry(65, 2, 0, 0)), kToTitleMenu + kContinue + kThroughStoryScene + kIntoPlay, 12,
     "1-1",
     [](const Saved& s) {
       // Neither number of the bad file survives: area 65 gives way to a new story, and the
       // progress is 1 from starting stage 1-1, not 258.
       ExpectContinue(s, 1, 1, 0, 0);
       EXPECT_EQ(s.progress, 1);
     }},
};

// Makes one test of each row, numbered by its position, so a row inserted in the middle shifts the
// test names of those after it.
INSTANTIATE_TEST_SUITE_P(Headless, GameFlow, testing::ValuesIn(kFlows));

}  // namespace
