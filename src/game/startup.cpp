#include "game/startup.h"

#include <cstdio>

#include "game/command_line.h"
#include "game/data_probe.h"
#include "game/resources.h"
#include "game/scene_loop.h"
#include "game/start_question.h"
#include "game/wiring.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/run_options.h"
#include "platform/save_folder.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/assist_settings.h"
#include "shell/config.h"
#include "shell/settings_file.h"
#include "shell/draw_queue.h"
#include "shell/headless_report.h"
#include "shell/input_state.h"
#include "shell/language.h"
#include "shell/key_layout.h"
#include "shell/save_data.h"
#include "shell/scene.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "stage/stage_loop.h"
#include "stage/stage_state.h"

namespace {

PlatformOptions OptionsFrom(const CommandLine& line) {
  PlatformOptions options;
  options.headless = line.headless;
  options.inputLogPath = line.inputLog;
  options.recordLogPath = line.recordLog;
  options.screenshots = line.screenshots;
  return options;
}

void ReportStageOutcome(int result) {
  const StoryProgress& p = storyProgress;
  ReportField("result", result);
  ReportField("time", lastStageOutcome.time);
  ReportField("score", p.score);
  ReportField("hp", lastStageOutcome.hp);
  ReportField("area", p.area);
  ReportField("stage", p.stage);
}

// A game folder (its data in the working directory) and a run with --data keep the save and the
// settings in the working directory; an installed game keeps them in the user's data folder.
void ChooseSaveFolder(const CommandLine& line) {
  if (!line.dataFolder.empty() || IsGameFolder("")) return;
  const std::string folder = UserSaveFolder();
  if (folder.empty()) {
    ReportProblem("no home folder is known (HOME is not set): the save and the settings are kept in the "
                  "working directory");
    return;
  }
  // A folder that cannot be made is said here; the save then says once that it cannot be written.
  std::string reason;
  if (!MakeSaveFolder(folder, reason)) ReportProblem("cannot make the save folder " + folder + " (" + reason + ")");
  SetSaveFolder(folder);
}

// The assists of this run: a played log's header decides them (a log replays the same whatever the
// settings file says), otherwise the settings file; the command line's options come on top. A log
// being recorded names them in its header.
bool ChooseAssists(const CommandLine& line) {
  assistSettings = AssistSettingsFrom(settingsFile);
  if (!line.inputLog.empty()) {
    std::string error;
    if (!AssistsFromLogComments(PlayedLogComments(), assistSettings, error)) {
      ReportFatal("input log " + line.inputLog + ", " + error);
      return false;
    }
  }
  if (line.gameSpeed != 0) assistSettings.gameSpeed = line.gameSpeed;
  if (line.noDamage) assistSettings.noDamage = true;
  if (line.unlimitedEnergy) assistSettings.unlimitedEnergy = true;
  if (!line.recordLog.empty()) SetRecordedLogHeader(AssistLogHeader(assistSettings));
  return true;
}

void Shutdown() {
  FlushDrawQueue();
  FreeInputRecords();
  ReleaseSounds();
  PlatformEnd();
}

}  // namespace

int RunGame(int argc, const char* const* argv) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, line, error)) {
    std::fprintf(stderr, "suzukumo: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (line.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  WireGame();
  SetDataRoot(line.dataFolder.empty() ? LocateDataRoot() : line.dataFolder);
  ClearReport();
  // The settings come first: the language they may keep is that of the question below.
  ChooseSaveFolder(line);
  LoadSettingsFile();
  const Language language = ChooseLanguage(line.language, settingsFile, LanguageFromLocale(LocaleVariables()));

  // Full screen or window: asked unless the command line decided it, in the player's language
  // where the locale and the dialog program can show it, else in English.
  bool windowed = line.windowed;
  if (line.askScreenMode && !line.headless) {
    const int answer = AskThreeWay(StartQuestionFor(language, LocaleShowsUnicode()), PlainStartQuestion());
    if (answer < 0) return 0;
    windowed = answer == 0;
  }
  SetWindowMode(windowed ? 1 : 0);
  SetScreenMode(800, 600, 16, 60);
  SetWindowTitle(WindowTitleIn(language));
  SetLogOutput(0);
  SetPlatformOptions(OptionsFrom(line));
  if (PlatformInit() == -1) return FatalErrorReported() ? 2 : -1;

  SetDrawTargetBack(-2);
  SetDrawFilter(1);
  SetCursorVisible(0);
  CreateInputRecords();
  SetUseArchives(1);
  SetArchiveExtension("masr");
  SetArchiveKey(line.archiveKey.c_str());
  std::string problem;
  if (!CheckDataRoot(problem)) {
    // Without its data the game would only show a black screen: say what is missing and stop.
    ReportFatal(problem);
    Shutdown();
    return 1;
  }
  ApplyLanguage(language);
  ReportField("language", LanguageName(language));
  SetWindowIconImage("dat\\Image\\Player\\Suzu\\std.png");  // after the archives, so it may come from one
  ShowLoadingPicture();
  LoadLongLivedResources();
  for (const std::string& probe : line.probes) ReportField("probe " + probe, ProbeDataFile(probe));
  SetFontName("ＭＳ Ｐ明朝", -1);

  LoadSaveData();
  LoadConfig();  // the volumes and the control style
  UseKeyLayout(KeyLayoutFrom(settingsFile));
  if (!ChooseAssists(line)) {
    Shutdown();
    return 2;
  }
  sceneId = kSceneTitle;
  if (line.stageArea != 0) {
    // A single practice stage straight after start-up; the program ends when it returns.
    const int result = RunStage(line.character - 1, line.stageArea, line.stageNumber, true);
    ReportStageOutcome(result);
  } else {
    RunSceneLoop();
  }

  ReportField("scene", sceneId);
  ReportField("frames", GetFrameCount());
  Shutdown();
  // A run played from an input log says how it ended also in a window (and in a browser page).
  if (line.headless || !line.inputLog.empty()) std::printf("%s\n", FormatReport().c_str());
  return 0;
}
