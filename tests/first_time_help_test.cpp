// What helps a first-time player: the boss row's values on every boss stage, the clock's warning
// before the late bombardment, and the assist options' effect on damage, energy and the world's pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/area1_boss.h"
#include "content/area2_boss.h"
#include "content/area3_boss.h"
#include "content/area4_boss.h"
#include "content/area5_boss.h"
#include "content/area6_boss.h"
#include "content/area7_boss.h"
#include "content/area8_boss.h"
#include "platform/input.h"
#include "shell/assist_settings.h"
#include "shell/key_layout.h"
#include "shell/input_state.h"
#include "shell/settings_file.h"
#include "stage/clock_warning.h"
#include "stage/player.h"
#include "stage/stage_content.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "support/test_support.h"

namespace {

struct HitsCase {
  int area;
  int* hitPoints;  // the boss record's count, set after the build
  int total;
  int phaseAt12;   // the final boss's phase at full strength; 0 for the others
};

BossProgress ProgressAt(StageState& stage) { return ActiveBossProgress(stage.time, *stage.player); }

TEST(BossRow, EveryHitBossCountsDownFromItsFullStrengthToNone) {
  const HitsCase cases[] = {
      {2, &area2Boss.hitPoints, 6, 0},  {4, &area4Boss.hitPoints, 5, 0},  {5, &area5Boss.hitPoints, 15, 0},
      {6, &area6Boss.hitPoints, 3, 0},  {7, &area7Boss.hitPoints, 10, 0}, {8, &finalBoss.hitPoints, 12, 1},
  };
  for (const HitsCase& c : cases) {
    SCOPED_TRACE(c.area);
    StageState* stage = StartSimulation(1, c.area, 4, true);
    EXPECT_EQ(ProgressAt(*stage), (BossProgress{BossGauge::kHits, c.total, c.total, c.phaseAt12}));
    *c.hitPoints = c.total - 1;
    EXPECT_EQ(ProgressAt(*stage).left, c.total - 1);
    *c.hitPoints = 1;
    EXPECT_EQ(ProgressAt(*stage).left, 1);
    // After the defeat the record counts on below zero as the burn-out clock: the row shows none.
    *c.hitPoints = -250;
    EXPECT_EQ(ProgressAt(*stage).left, 0);
    EndSimulation(stage);
  }
}

TEST(BossRow, TheFinalBossNamesItsPhaseByItsHitPoints) {
  StageState* stage = StartSimulation(1, 8, 4, true);
  const int phases[][2] = {{12, 1}, {10, 1}, {9, 2}, {6, 2}, {5, 3}, {1, 3}, {0, 3}};
  for (const auto& [hitPoints, phase] : phases) {
    finalBoss.hitPoints = hitPoints;
    EXPECT_EQ(ProgressAt(*stage).phase, phase) << hitPoints;
  }
  EndSimulation(stage);
}

TEST(BossRow, TheRockFallShowsTheSecondsLeftRoundedUp) {
  StageState* stage = StartSimulation(1, 1, 4, true);
  const int seconds[][2] = {{0, 75}, {1, 75}, {600, 74}, {44399, 2}, {44400, 1}, {44999, 1}, {45000, 0}, {50000, 0}};
  for (const auto& [time, left] : seconds) {
    stage->time = time;
    EXPECT_EQ(ProgressAt(*stage), (BossProgress{BossGauge::kSeconds, left, 75, 0})) << time;
  }
  EndSimulation(stage);
}

TEST(BossRow, TheChaseShowsTheWayToTheFarShore) {
  StageState* stage = StartSimulation(1, 3, 4, true);
  const double positions[][2] = {{0, 3110}, {-300, 3110}, {1000.7, 2109}, {3110, 0}, {3500, 0}};
  for (const auto& [x, left] : positions) {
    stage->player->x = x;
    EXPECT_EQ(ProgressAt(*stage), (BossProgress{BossGauge::kDistance, static_cast<int>(left), 3110, 0})) << x;
  }
  EndSimulation(stage);
}

TEST(BossRow, OrdinaryStagesShowNoRow) {
  for (int area = 1; area <= 8; ++area) {
    for (int number = 1; number <= 3; ++number) {
      StageState* stage = StartSimulation(1, area, number, true);
      EXPECT_EQ(ProgressAt(*stage).gauge, BossGauge::kNone) << area << "-" << number;
      EndSimulation(stage);
    }
  }
}

TEST(ClockWarning, ShowsFromOneHundredSecondsOnOrdinaryStagesOnly) {
  EXPECT_FALSE(ClockWarningShown(1, 59999));
  EXPECT_TRUE(ClockWarningShown(1, 60000));
  EXPECT_TRUE(ClockWarningShown(3, 200000));
  EXPECT_FALSE(ClockWarningShown(4, 60000));  // boss stages have no late bombardment
}

TEST(ClockWarning, TheSoundIsDueInTheOneFrameThatReachesOneHundredTenSeconds) {
  EXPECT_FALSE(ClockWarningSoundDue(2, 65980, 65990));
  EXPECT_TRUE(ClockWarningSoundDue(2, 65990, 66000));
  EXPECT_TRUE(ClockWarningSoundDue(2, 65995, 66005));  // a slowed world takes other steps
  EXPECT_FALSE(ClockWarningSoundDue(2, 66000, 66010));
  EXPECT_FALSE(ClockWarningSoundDue(4, 65990, 66000));
}

// Assists: what each does to the world, and how they are kept.

TEST(Assists, NoDamageKeepsTheHealthButNotTheFlashAndGivingUpStillFails) {
  Player player;
  InitPlayer(player, 1);
  player.noDamage = true;
  HurtPlayer(player, 50);
  EXPECT_EQ(player.hp, 180);
  EXPECT_EQ(player.hurtFrames, 18);
  // Running the jets dry costs no health either.
  player.energy = 0;
  PlayerControl(player, KeyState{1, 1, 1, 0, 0, 0});
  EXPECT_EQ(player.hp, 180);
  GiveUpPlayer(player);
  EXPECT_EQ(player.hp, 0);
  // Without the assist the same hurt takes health.
  InitPlayer(player, 1);
  HurtPlayer(player, 50);
  EXPECT_EQ(player.hp, 130);
}

TEST(Assists, UnlimitedEnergyKeepsTheJetsFullForEveryCharacter) {
  for (int character = 1; character <= 4; ++character) {
    Player player;
    InitPlayer(player, character);
    player.unlimitedEnergy = true;
    for (int frame = 0; frame < 600; ++frame) PlayerControl(player, KeyState{frame + 1, frame + 1, frame + 1, 0, 0, 0});
    EXPECT_EQ(player.energy, player.maxEnergy) << character;
    EXPECT_EQ(player.hp, player.maxHp) << character;
    InitPlayer(player, character);
    for (int frame = 0; frame < 600; ++frame) PlayerControl(player, KeyState{frame + 1, frame + 1, frame + 1, 0, 0, 0});
    EXPECT_LT(player.energy, player.maxEnergy) << character;
  }
}

// The substeps each of the first frames runs, and the frames on which the jets run.
struct Pace {
  std::vector<int> substeps;
  std::vector<int> jetFrames;
};

Pace PaceAt(int percent, int frames) {
  StageState* stage = StartSimulation(1, 1, 1, true);
  AssistSettings assists;
  assists.gameSpeed = percent;
  ApplyAssists(*stage, assists);
  Pace pace;
  for (int frame = 0; frame < frames; ++frame) {
    const int before = stage->time;
    const int ticks = tickCount;
    SimulateFrame(*stage, FrameInput{400, 300, 0, 0});
    pace.substeps.push_back(stage->time - before);
    if (tickCount != ticks) pace.jetFrames.push_back(frame);
  }
  EndSimulation(stage);
  return pace;
}

TEST(Assists, GameSpeedSpreadsEachWorldFrameOverMoreFrames) {
  EXPECT_EQ(PaceAt(100, 3).substeps, (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(PaceAt(100, 3).jetFrames, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PaceAt(50, 4).substeps, (std::vector<int>{5, 5, 5, 5}));
  EXPECT_EQ(PaceAt(50, 4).jetFrames, (std::vector<int>{0, 2}));
  const Pace seventy = PaceAt(70, 10);
  EXPECT_EQ(seventy.substeps, (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
  EXPECT_EQ(seventy.jetFrames, (std::vector<int>{0, 1, 2, 4, 5, 7, 8}));  // substeps 0, 10, ... 60
}

TEST(Assists, ASlowedWorldIsTheFullSpeedWorldSubstepForSubstep) {
  // The same world frames reach the same state: 200 full-speed frames and 400 at half speed, with the
  // heroine's jets held throughout.
  auto run = [](int percent, int frames) {
    StageState* stage = StartSimulation(1, 1, 2, true);
    AssistSettings assists;
    assists.gameSpeed = percent;
    ApplyAssists(*stage, assists);
    for (int frame = 0; frame < frames; ++frame) SimulateFrame(*stage, FrameInput{400, 300, 0, 2});
    const std::vector<double> state{static_cast<double>(stage->time), stage->player->x, stage->player->y,
                                    static_cast<double>(stage->player->energy), static_cast<double>(stage->player->hp)};
    EndSimulation(stage);
    return state;
  };
  EXPECT_EQ(run(100, 200), run(50, 400));
}

TEST(Assists, AKeyPressedBetweenTwoWorldFramesStillCountsAsPressed) {
  const KeyState held{3, 1, 0, 7, 0, 2};
  const KeyState seen = WorldKeys(held, 2);
  EXPECT_EQ(seen.left, 3);  // held since before the last world frame: its own count
  EXPECT_EQ(seen.down, 1);
  EXPECT_EQ(seen.right, 0);
  EXPECT_EQ(seen.up, 7);
  EXPECT_EQ(seen.space, 1);
  const KeyState same = WorldKeys(held, 1);
  EXPECT_EQ(same.left, 3);
  EXPECT_EQ(same.space, 2);
}

TEST(Assists, KeptInTheSettingsFileAndOffWhenUnreadable) {
  SettingsFile file = ParseSettings("game_speed = 70\nno_damage = 1\nunlimited_energy = 0\nlanguage = en\n");
  EXPECT_EQ(AssistSettingsFrom(file), (AssistSettings{70, false, true}));
  StoreAssistSettings(file, AssistSettings{60, true, false});
  EXPECT_EQ(AssistSettingsFrom(ParseSettings(FormatSettings(file))), (AssistSettings{60, true, false}));
  EXPECT_EQ(SettingValue(file, "language", ""), "en");
  for (const char* text : {"game_speed = 75\n", "game_speed = 40\n", "game_speed = fast\nno_damage = yes\n", ""}) {
    EXPECT_EQ(AssistSettingsFrom(ParseSettings(text)), AssistSettings{}) << text;
  }
}

TEST(Assists, TheLogHeaderNamesThemAndReadsBack) {
  EXPECT_EQ(AssistLogHeader(AssistSettings{}), "");
  const AssistSettings all{60, true, true};
  const std::string header = AssistLogHeader(all);
  EXPECT_EQ(header, "# assists: game-speed 60 no-damage unlimited-energy");
  AssistSettings read;
  std::string error;
  ASSERT_TRUE(AssistsFromLogComments({" COUNT X Y BUTTONS KEYS", header.substr(1)}, read, error)) << error;
  EXPECT_EQ(read, all);
  ASSERT_TRUE(AssistsFromLogComments({" Clears area 1 stage 1"}, read, error));
  EXPECT_EQ(read, AssistSettings{});
  EXPECT_FALSE(AssistsFromLogComments({" assists: game-speed 45"}, read, error));
  EXPECT_FALSE(AssistsFromLogComments({" assists: invincible"}, read, error));
}

// A run recorded with assists names them in its log, and playing that log alone (no options, a
// settings file that says otherwise) gives the same run.
TEST(Assists, ARecordedAssistedLogReplaysExactly) {
  ScratchFolder folder;
  const std::string data = std::string(SUZUKUMO_TEST_DATA) + "/replay-data";
  const std::string replay = std::string(SUZUKUMO_REPLAYS) + "/area1-stage2.log";
  const std::string recorded = folder.File("assisted.log");
  const ProgramRun first = RunGameBinary({"--headless", "--stage", "1-2", "--data", data, "--partial-data", "--input", replay,
                                          "--game-speed", "60", "--no-damage", "--unlimited-energy", "--record", recorded},
                                         folder.path);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  const std::string log = ReadFile(recorded);
  EXPECT_EQ(log.rfind("# assists: game-speed 60 no-damage unlimited-energy\n", 0), 0u) << log.substr(0, 80);
  WriteFile(folder.File("settings.txt"), "game_speed = 100\nno_damage = 0\n");
  const ProgramRun again =
      RunGameBinary({"--headless", "--stage", "1-2", "--data", data, "--partial-data", "--input", recorded}, folder.path);
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  for (const char* field : {"result", "time", "hp", "score", "frames"}) {
    EXPECT_EQ(JsonNumber(again.output, field), JsonNumber(first.output, field)) << field;
  }
  // The slowed world took more frames for the same stage clock than the committed replay at full speed.
  const ProgramRun plain = RunGameBinary({"--headless", "--stage", "1-2", "--data", data, "--partial-data", "--input", replay}, folder.path);
  EXPECT_NE(JsonNumber(plain.output, "time"), JsonNumber(first.output, "time"));
}

// The key layout swaps the arrows as the keyboard is read, before a frame is recorded; the letter
// keys and the other arrows stay.
TEST(KeyLayout, ArrowsPushSwapsOnlyLeftAndRightArrows) {
  for (const int scan : {int{kScanA}, int{kScanD}, int{kScanS}, int{kScanDown}, int{kScanUp}, int{kScanEscape}}) {
    EXPECT_EQ(LaidOutScanCode(scan, true), scan);
  }
  EXPECT_EQ(LaidOutScanCode(kScanLeft, true), kScanRight);
  EXPECT_EQ(LaidOutScanCode(kScanRight, true), kScanLeft);
  EXPECT_EQ(LaidOutScanCode(kScanLeft, false), kScanLeft);
  SettingsFile file = ParseSettings("key_layout = arrows_push\n");
  EXPECT_EQ(KeyLayoutFrom(file), KeyLayout::kArrowsPush);
  StoreKeyLayout(file, KeyLayout::kClassic);
  EXPECT_EQ(KeyLayoutFrom(file), KeyLayout::kClassic);
  EXPECT_EQ(KeyLayoutFrom(ParseSettings("key_layout = sideways\n")), KeyLayout::kClassic);
}

}  // namespace
