#include "game/startup.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/command_line.h"
#include "game/data_check.h"
#include "game/data_probe.h"
#include "game/resources.h"
#include "game/scene_loop.h"
#include "game/start_question.h"
#include "game/wiring.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/input.h"
#include "platform/local_files.h"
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

// --save-folder names the folder. A game folder (its data in the working directory) and a run with
// --data keep the save and the settings in the working directory; an installed game keeps them in
// the user's data folder, except a headless run (a test or a tool), which must not touch the
// player's save and gets a temporary folder of its own.
void ChooseSaveFolder(const CommandLine& line) {
  std::string reason;
  if (!line.saveFolder.empty()) {
    if (!MakeSaveFolder(line.saveFolder, reason)) {
      ReportProblem("cannot make the save folder " + line.saveFolder + " (" + reason + ")");
    }
    SetSaveFolder(line.saveFolder);
    return;
  }
  if (!line.dataFolder.empty() || IsGameFolder("")) return;
  if (line.headless) {
    const std::string temporary = MakeTemporarySaveFolder(reason);
    if (temporary.empty()) {
      ReportProblem("cannot make a temporary save folder (" + reason + "): the save is kept in the working directory");
      return;
    }
    ReportProblem("a headless run outside a game folder keeps its save for this run only in " + temporary +
                  " (--save-folder names a folder that keeps it)");
    SetSaveFolder(temporary);
    RemoveAtExit(temporary);
    return;
  }
  const std::string folder = UserSaveFolder();
  if (folder.empty()) {
    ReportProblem("no home folder is known (HOME is not set): the save and the settings are kept in the "
                  "working directory");
    return;
  }
  // A folder that cannot be made is said here; the save then says once that it cannot be written.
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

// The screenshots and the input log must not land on the save or the settings, nor on something
// that is not a file. False after saying which option names what.
bool OutputPathsAreSafe(const CommandLine& line) {
  const std::vector<std::string> kept = {SaveFilePath(kSaveFileName), SaveFilePath(kDamagedSaveFile),
                                         SaveFilePath(kConfigFileName), SaveFilePath(kSettingsFileName)};
  std::vector<std::pair<std::string, std::string>> outputs;  // option, path
  for (const auto& [frame, path] : line.screenshots) outputs.emplace_back("--screenshot", path);
  if (!line.recordLog.empty()) outputs.emplace_back("--record", line.recordLog);
  for (const auto& [option, path] : outputs) {
    std::string reason;
    if (!IsSafeOutputPath(path, kept, reason)) {
      std::fprintf(stderr, "suzukumo: %s will not write %s: %s\n", option.c_str(), path.c_str(), reason.c_str());
      return false;
    }
  }
  return true;
}

// A screenshot asked for a frame the run never reached is said, so that a missing picture is not
// taken for a written one.
void NameScreenshotsNotTaken(const CommandLine& line) {
  for (const auto& [frame, path] : line.screenshots) {
    if (frame > GetFrameCount()) {
      ReportProblem("--screenshot " + std::to_string(frame) + ":" + path + " was not written: the run ended at frame " +
                    std::to_string(GetFrameCount()));
    }
  }
}

// Names the data files the game would miss. Without a picture or a dialogue the game would show
// black or empty screens: that stops it (false), unless partial data was asked for. A missing
// sound is only named; it plays as silence.
bool ReportMissingDataFiles(bool partialData) {
  constexpr size_t kNamed = 3;
  const MissingData missing = FindMissingDataFiles();
  const std::string pack = GetDataRoot().empty() ? "the working directory" : GetDataRoot();
  if (!missing.required.empty()) {
    const std::string what = "the data pack in " + pack + " lacks " + std::to_string(missing.required.size()) +
                             " of the pictures and dialogue the game shows: " + NameSome(missing.required, kNamed);
    if (!partialData) {
      ReportFatal(what + " (--partial-data plays without them)");
      return false;
    }
    ReportProblem(what + "; playing without them");
  }
  if (!missing.optional.empty()) {
    ReportProblem("the data pack in " + pack + " lacks " + std::to_string(missing.optional.size()) +
                  " sounds, which stay silent: " + NameSome(missing.optional, kNamed));
  }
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
  InstallStopHandlers();
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, line, error)) {
    std::fprintf(stderr, "suzukumo: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(UsageText().c_str(), stdout);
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
  if (!OutputPathsAreSafe(line)) return 2;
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
  if (!ReportMissingDataFiles(line.partialData)) {
    Shutdown();
    return 1;
  }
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
  NameScreenshotsNotTaken(line);
  Shutdown();
  // A run played from an input log says how it ended also in a window (and in a browser page).
  if (line.headless || !line.inputLog.empty()) std::printf("%s\n", FormatReport().c_str());
  // Out before anything at exit may end the process (a sanitizer's leak report exits at once).
  std::fflush(stdout);
  // An input log that could not be written completely.
  return FatalErrorReported() ? 1 : 0;
}
