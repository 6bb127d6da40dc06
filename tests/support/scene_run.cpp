/*
 * Runs a scene inside the test process by entering the scratch folder, starting the headless
 * platform on a written input log, and undoing both afterwards. A return of -100 means that the
 * scene was not run.
 */
#include "support/scene_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/sound_bank.h"

int RunSceneHeadless(const ScratchFolder& folder, const std::string& log, const std::function<int()>& scene) {
  char previous[4096] = {};
  if (!getcwd(previous, sizeof previous) || chdir(folder.path.c_str()) != 0) {
    ADD_FAILURE() << "cannot enter " << folder.path;
    return -100;
  }
  WriteFile(folder.File("input-log.txt"), log);
  UseHeadlessPlatform(folder.path);
  // Read after UseHeadlessPlatform, which replaces all options, so that adding the log keeps the
  // headless flag.
  PlatformOptions options = GetPlatformOptions();
  options.inputLogPath = folder.File("input-log.txt");
  SetPlatformOptions(options);
  SetDataRoot(folder.path);
  int result = -100;
  if (PlatformInit() == 0) {
    CreateInputRecords();
    result = scene();
    FreeInputRecords();
    ReleaseSounds();
    PlatformEnd();
  } else {
    ADD_FAILURE() << "the headless platform did not start";
  }
  SetDataRoot("");
  // Later tests need their old working directory, and the scratch folder will be deleted.
  EXPECT_EQ(chdir(previous), 0);
  return result;
}
