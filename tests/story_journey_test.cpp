// The whole story as a player meets it, played by the real program headless: from a fresh working
// folder, the title, a new story, every story scene, all thirty-two stages with the heroine (each
// played with the frames of its committed replay), the ending, the credits and back to the title.
// The input log is composed from the replays (tools/story_log), so it follows them when they change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/extra_menu.h"
#include "frontend/practice_menu.h"
#include "shell/save_data.h"
#include "story_log.h"
#include "support/test_support.h"
#include "tidy_replay.h"

namespace {

const std::string kNoTalkData = std::string(SUZUKUMO_TEST_DATA) + "/replay-data";

struct Saved {
  SaveData data;
  int progress = 0;
  std::string bytes;
};

Saved ReadSaved(const std::string& folder) {
  char previous[4096];
  EXPECT_NE(getcwd(previous, sizeof previous), nullptr);
  EXPECT_EQ(chdir(folder.c_str()), 0);
  saveData = SaveData{};
  LoadSaveData();
  Saved saved{saveData, maxProgress, ReadFile(folder + "/SaveData.dat")};
  EXPECT_EQ(chdir(previous), 0);
  return saved;
}

// The points a stage's replay earns in the story: its sweets and its clear score.
int StagePoints(int area, int stage) {
  std::vector<FrameInput> frames;
  std::string error;
  EXPECT_TRUE(StoryStageFrames(SUZUKUMO_REPLAYS, area, stage, frames, error)) << error;
  StageId id{area, stage, 1, true};
  const ReplayOutcome outcome = PlayFrames(id, frames);
  EXPECT_EQ(outcome.result, 1) << "stage " << area << "-" << stage << " does not clear in the story";
  return outcome.score;
}

int WholeStoryPoints() {
  int total = 0;
  for (int area = 1; area <= 8; ++area) {
    for (int stage = 1; stage <= 4; ++stage) total += StagePoints(area, stage);
  }
  return total;
}

void AddStage(StoryLog& log, int area, int stage, int waitForTalk = 30) {
  std::vector<FrameInput> frames;
  std::string error;
  ASSERT_TRUE(StoryStageFrames(SUZUKUMO_REPLAYS, area, stage, frames, error)) << error;
  log.ClearedStage(frames, stage == 4 && area <= 7, waitForTalk);
}

ProgramRun Play(const std::string& log, const std::string& folder, const std::string& data,
                const std::string& language = "ja") {
  WriteFile(folder + "/story.log", log);
  return RunGameBinary(
      {"--headless", "--data", data, "--partial-data", "--input", folder + "/story.log", "--language", language}, folder);
}

std::string Unquoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

TEST(StoryJourney, NewStoryToTheCreditsWithTheHeroine) {
  std::string error;
  const std::string log = ComposeWholeStory(SUZUKUMO_REPLAYS, error);
  ASSERT_FALSE(log.empty()) << error;
  ScratchFolder folder;
  const auto began = std::chrono::steady_clock::now();
  const ProgramRun run = Play(log, folder.path, kNoTalkData);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::printf("the whole story: %ld frames played in %.2f s\n", JsonNumber(run.output, "frames"), seconds);
  EXPECT_EQ(JsonNumber(run.output, "scene"), 0) << run.output;  // back at the title
  EXPECT_EQ(Unquoted(JsonField(run.output, "lastStage")), "8-4") << run.output;

  const Saved saved = ReadSaved(folder.path);
  EXPECT_EQ(saved.progress, kProgressAfterEnding);
  EXPECT_EQ(saved.data.continueRecord.area, 0);  // nothing left to continue
  EXPECT_EQ(saved.data.continueRecord.score, 0);
  EXPECT_EQ(saved.data.ranking[0][0].score, WholeStoryPoints());
  // What the finished story unlocks: every character in practice, every track in the music room.
  EXPECT_EQ(PracticeCharacterCount(saved.progress), 4);
  EXPECT_EQ(ExtraTrackCount(saved.progress), 5);

  // The next new story offers the choice of route (the story select screen is up when the log ends).
  StoryLog again;
  again.LaunchToTitleMenu();
  again.TitleButton(2);
  again.Idle(40);
  const ProgramRun next = Play(again.Text(), folder.path, kNoTalkData);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(JsonNumber(next.output, "scene"), 2) << next.output;
}

// With the story finished, a new story offers the choice of route; each of the other three routes
// starts area 1 with its own character, and the continue point records the route.
TEST(StoryJourney, StorySelectStartsEachOtherRoute) {
  for (int route = 1; route <= 3; ++route) {
    SCOPED_TRACE("route " + std::to_string(route));
    ScratchFolder folder;
    ResetSaveData();
    const std::vector<unsigned char> finished = EncodeSaveFile(saveData, kProgressAfterEnding, ScoreEntry{});
    WriteFile(folder.File("SaveData.dat"), std::string(finished.begin(), finished.end()));
    StoryLog log;
    log.LaunchToTitleMenu();
    log.TitleButton(2);
    log.ChooseRoute(route);
    log.StoryScene();
    log.Idle(60);
    const ProgramRun run = Play(log.Text(), folder.path, kNoTalkData);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Unquoted(JsonField(run.output, "lastStage")), "1-1") << run.output;
    const Saved saved = ReadSaved(folder.path);
    EXPECT_EQ(saved.data.continueRecord.route, route);
    EXPECT_EQ(saved.data.continueRecord.area, 1);
    EXPECT_EQ(saved.progress, kProgressAfterEnding);
  }
}

// A journey with a quit in area 5 and a failed stage in area 3: the continue point brings the player
// back to the stage that was quit, the failure costs 2000 points, and the story still ends.
std::string InterruptedJourney() {
  StoryLog log;
  log.Comment("A story quit in the middle of area 5, continued to the credits; stage 3-2 given up once.");
  log.LaunchToTitleMenu();
  log.TitleButton(2);
  for (int area = 1; area <= 5; ++area) {
    log.StoryScene();
    for (int stage = 1; stage <= 4; ++stage) {
      if (area == 3 && stage == 2) log.GivenUpStage(30);
      if (area == 5 && stage == 2) {
        log.QuitStage(30);
        log.TitleButton(3);  // continue: straight into the stage that was quit
        AddStage(log, area, stage, 45);
        continue;
      }
      AddStage(log, area, stage);
    }
  }
  for (int area = 6; area <= 8; ++area) {
    log.StoryScene();
    for (int stage = 1; stage <= 4; ++stage) AddStage(log, area, stage);
  }
  log.Comment("The ending.");
  log.StoryScene();
  log.Credits();
  return log.Text();
}

// Links (or copies) every entry of `from` into `to` but the dialogue ("txt").
void LinkAllButTalk(const std::filesystem::path& from, const std::filesystem::path& to, bool copy = false) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.path().filename() == "txt") continue;
    if (copy) {
      std::filesystem::copy(entry.path(), to / entry.path().filename(), std::filesystem::copy_options::recursive);
    } else {
      std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
  }
}

// The pack with every picture, sound and piece of music but no dialogue (so that each talk ends on
// its first click), in Japanese and in English: as plain folders, or as archives. The English
// overlay's archive is packed again without its dialogue, from the plain overlay.
std::string PackWithoutTalk(const std::string& folder, const std::string& pack, bool archives) {
  std::filesystem::create_directories(folder + "/dat");
  for (const auto& entry : std::filesystem::directory_iterator(pack + "/dat")) {
    const std::string name = entry.path().filename().string();
    if (name == "txt" || name == "txt.masr") continue;
    if (archives != (entry.path().extension() == ".masr")) continue;
    if (name == "en") {
      LinkAllButTalk(entry.path(), folder + "/dat/en");
    } else if (name == "en.masr") {
      LinkAllButTalk(std::string(SUZUKUMO_PACK_DATA) + "/dat/en", folder + "/en-source", true);  // masr packs no links
      const ProgramRun packed =
          RunProgram(MASR_BINARY, {"pack", folder + "/en-source", folder + "/dat/en.masr"}, folder, {});
      EXPECT_EQ(packed.exitCode, 0) << packed.errors;
    } else {
      std::filesystem::create_symlink(entry.path(), folder + "/dat/" + name);
    }
  }
  return folder;
}

TEST(StoryJourney, QuitInAreaFiveContinueAndFailOnceThenTheSameSaveFromArchives) {
  const std::string log = InterruptedJourney();
  ASSERT_FALSE(HasFailure());
  ScratchFolder plain, archived, packs;
  const ProgramRun first = Play(log, plain.path, PackWithoutTalk(packs.path + "/plain", SUZUKUMO_PACK_DATA, false));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(JsonNumber(first.output, "scene"), 0) << first.output;
  const Saved saved = ReadSaved(plain.path);
  EXPECT_EQ(saved.progress, kProgressAfterEnding);
  EXPECT_EQ(saved.data.continueRecord.area, 0);
  EXPECT_EQ(saved.data.ranking[0][0].score, WholeStoryPoints() - 2000);

  const ProgramRun second =
      Play(log, archived.path, PackWithoutTalk(packs.path + "/archives", SUZUKUMO_ARCHIVE_DATA, true));
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(ReadFile(archived.File("SaveData.dat")), saved.bytes);
}

// The language changes the words only: the whole story played in English, with the English overlay
// of the pack as a folder and as an archive, saves the very bytes it saves in Japanese.
TEST(StoryJourney, TheWholeStoryInEnglishSavesTheSameBytes) {
  std::string error;
  const std::string log = ComposeWholeStory(SUZUKUMO_REPLAYS, error);
  ASSERT_FALSE(log.empty()) << error;
  ScratchFolder japanese, english, englishArchived, packs;
  const std::string plainPack = PackWithoutTalk(packs.path + "/plain", SUZUKUMO_PACK_DATA, false);
  const std::string archivedPack = PackWithoutTalk(packs.path + "/archives", SUZUKUMO_ARCHIVE_DATA, true);
  ASSERT_TRUE(std::filesystem::exists(plainPack + "/dat/en/Image")) << "the pack has no English overlay";
  ASSERT_TRUE(std::filesystem::exists(archivedPack + "/dat/en.masr"));

  const ProgramRun ja = Play(log, japanese.path, plainPack, "ja");
  ASSERT_EQ(ja.exitCode, 0) << ja.errors;
  EXPECT_EQ(Unquoted(JsonField(ja.output, "language")), "ja");
  const std::string saved = ReadFile(japanese.File("SaveData.dat"));
  EXPECT_EQ(ReadSaved(japanese.path).progress, kProgressAfterEnding);
  for (const auto& [folder, pack] : {std::pair{&english, plainPack}, std::pair{&englishArchived, archivedPack}}) {
    SCOPED_TRACE(pack);
    const ProgramRun en = Play(log, folder->path, pack, "en");
    ASSERT_EQ(en.exitCode, 0) << en.errors;
    EXPECT_EQ(Unquoted(JsonField(en.output, "language")), "en");
    EXPECT_EQ(JsonNumber(en.output, "frames"), JsonNumber(ja.output, "frames"));
    EXPECT_EQ(ReadFile(folder->File("SaveData.dat")), saved);
  }
}

}  // namespace
