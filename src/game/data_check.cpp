#include "game/data_check.h"

#include <algorithm>
#include <set>

#include "frontend/title.h"
#include "game/resources.h"
#include "platform/files.h"
#include "shell/sound_bank.h"
#include "stage/player.h"
#include "stage/stage_drawing.h"
#include "stage/stage_state.h"
#include "story/stage_talk.h"

namespace {

constexpr int kCharacterTypes = 4;
constexpr int kRoutes = 4;
constexpr int kAreas = 8;
constexpr int kStagesPerArea = 4;
constexpr int kStoryScenes = 9;  // one per area, then the ending

bool IsSound(const std::string& path) {
  const std::string extension = path.substr(path.rfind('.') + 1);
  return extension == "wav" || extension == "mp3" || extension == "ogg";
}

// Every data file the loaders read, found by running them with the data files listed, not read.
std::vector<std::string> ListLoadedFiles() {
  StartDataListing();
  std::vector<std::string> paths = {kLoadingPicture};
  LoadLongLivedResources();
  TitleResources title;
  LoadTitleImages(title);
  StageState stageFrame;
  LoadStageFrameImages(stageFrame);
  for (int character = 1; character <= kCharacterTypes; ++character) FreePlayer(CreatePlayer(character));
  for (int area = 1; area <= kAreas; ++area) BackgroundImageOf(area);
  ForgetBackgrounds();
  const std::vector<std::string> listed = EndDataListing();
  paths.insert(paths.end(), listed.begin(), listed.end());
  // A looping track's loop is read only once its intro was: the music table names both.
  const std::vector<std::string> music = MusicFilePaths();
  paths.insert(paths.end(), music.begin(), music.end());
  // The dialogue: every story scene of every route and the talk of every stage.
  for (int route = 0; route < kRoutes; ++route) {
    for (int area = 1; area <= kStoryScenes; ++area) paths.push_back(StoryScriptPath(route, area));
  }
  for (int character = 1; character <= kCharacterTypes; ++character) {
    for (int area = 1; area <= kAreas; ++area) {
      for (int stage = 1; stage <= kStagesPerArea; ++stage) paths.push_back(StageTalkPath(character, area, stage));
    }
  }
  return paths;
}

}  // namespace

MissingData FindMissingDataFiles() {
  MissingData missing;
  std::set<std::string> seen;
  for (const std::string& path : ListLoadedFiles()) {
    if (!seen.insert(path).second || DataFileExists(path.c_str())) continue;
    (IsSound(path) ? missing.optional : missing.required).push_back(path);
  }
  return missing;
}

std::string NameSome(const std::vector<std::string>& paths, size_t shown) {
  std::string text;
  const size_t named = std::min(paths.size(), shown);
  for (size_t i = 0; i < named; ++i) text += (i == 0 ? "" : ", ") + paths[i];
  if (paths.size() > named) text += " and " + std::to_string(paths.size() - named) + " more";
  return text;
}
