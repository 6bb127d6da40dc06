#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/png_decode.h"
#include "support/test_support.h"

extern char** environ;

TEST(Program, HeadlessRunWithAnInputLogReportsItsFrames) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "# pointer moves, left button down\n10 100 100 0 0\n5 200 200 1 0\n");
  const ProgramRun run =
      RunGameBinary({"--headless", "--data", SUZUKUMO_PACK_DATA, "--input", folder.File("log.txt")}, folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The loading picture is frame 1, then one frame per logged frame.
  EXPECT_EQ(JsonField(run.output, "frames"), "16") << run.output;
}

namespace {

// A data folder that holds an empty dat/: every picture, sound and script is missing.
const std::string kEmptyData = std::string(SUZUKUMO_TEST_DATA) + "/replay-data";

// Starts the game headless with a very long log and waits until it plays (its second frame has been
// saved as a picture). Its standard output goes to `output`.
pid_t StartLongRun(const ScratchFolder& folder, const std::string& output) {
  WriteFile(folder.File("long.txt"), "2000000000 0 0 0 0\n");
  const std::string started = folder.File("started.png");
  std::string binary = SUZUKUMO_BINARY, headless = "--headless", input = "--input", log = folder.File("long.txt"),
              data = "--data", dataFolder = kEmptyData, screenshot = "--screenshot", shot = "2:" + started;
  char* argv[] = {binary.data(),     headless.data(),   input.data(), log.data(), data.data(),
                  dataFolder.data(), screenshot.data(), shot.data(),  nullptr};
  std::string lockVariable = "SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock");
  std::vector<char*> envp = {lockVariable.data()};
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data()) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  bool playing = false;
  for (int tries = 0; tries < 2000 && !playing && child > 0; ++tries) {
    playing = std::filesystem::exists(started);
    if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(playing);
  return child;
}

// Waits up to 20 seconds for the process to end; its exit status, or -1 if it is still running
// (it is then killed).
int WaitForExit(pid_t child) {
  for (int tries = 0; tries < 2000; ++tries) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

}  // namespace

TEST(Program, AnEmptyDataFolderStillRunsInvisibleAndSilent) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "30 400 300 1 31\n");
  const ProgramRun run = RunGameBinary({"--headless", "--data", kEmptyData, "--input", folder.File("log.txt"),
                                        "--screenshot", "5:" + folder.File("shot.png")},
                                       folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonField(run.output, "frames"), "31");
  const std::string png = ReadFile(folder.File("shot.png"));
  DecodedImage frame;
  ASSERT_TRUE(DecodePng(std::vector<unsigned char>(png.begin(), png.end()), frame));
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 600);
  for (size_t i = 0; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2], 0);
}

TEST(Program, MissingDataStopsWithAMessageNamingIt) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "30 400 300 1 31\n");
  WriteFile(folder.File("a-file"), "x");
  std::filesystem::create_directories(folder.File("no-dat/Image"));
  struct Case {
    std::vector<std::string> data;  // the --data option
    std::string named;              // what the message must name
  } cases[] = {
      {{"--data", folder.File("nothing-here")}, "nothing-here does not exist"},
      {{"--data", folder.File("a-file")}, "a-file is not a folder"},
      {{"--data", "/"}, "/ holds no dat folder"},
      {{"--data", folder.File("no-dat") + "/"}, "no-dat holds no dat folder"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--input", folder.File("log.txt")};
    arguments.insert(arguments.end(), c.data.begin(), c.data.end());
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    EXPECT_EQ(run.exitCode, 1) << c.named;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("--data"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << c.named;
  }
}

TEST(Program, ADamagedArchiveStopsWithAMessageNamingIt) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "30 400 300 1 31\n");
  struct Case {
    const char* archive;
    std::string bytes;
  } cases[] = {
      {"data/dat/Image.masr", "not an archive at all"},
      {"data/dat/txt.masr", ""},
      {"data/dat.masr", std::string(24, '\x17')},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.path + "/data");
    std::filesystem::create_directories(folder.path + "/data/dat");
    WriteFile(folder.File(c.archive), c.bytes);
    const ProgramRun run =
        RunGameBinary({"--headless", "--data", folder.File("data"), "--input", folder.File("log.txt")}, folder.path);
    EXPECT_EQ(run.exitCode, 1) << c.archive;
    EXPECT_NE(run.errors.find(std::string("cannot read the data archive ") + folder.path + "/" + c.archive),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.output, "") << c.archive;
  }
}

TEST(Program, ADamagedPictureIsNamedOnceAndTheGameGoesOn) {
  ScratchFolder folder;
  const std::string picture = folder.File("data/dat/Image/NowLoading.png");
  WritePalettePng(picture, 16, 16, std::vector<uint8_t>(256, 1), {{0, 0, 0}, {255, 0, 0}}, {});
  const std::string whole = ReadFile(picture);
  WriteFile(picture, whole.substr(0, whole.size() - 30));  // cut inside the pixel data
  WriteFile(folder.File("log.txt"), "3 0 0 0 0\n");
  const ProgramRun run = RunGameBinary({"--headless", "--data", folder.File("data"), "--input", folder.File("log.txt"),
                                        "--probe", "dat\\Image\\NowLoading.png", "--probe",
                                        "dat\\Image\\NowLoading.png"},
                                       folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonField(run.output, "frames"), "4") << run.output;
  const size_t named = run.errors.find(picture);
  ASSERT_NE(named, std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find(picture, named + 1), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("libpng"), std::string::npos) << run.errors;  // no unnamed decoder message
}

TEST(Program, HeadlessRunsStopOnTermAndInterruptWithTheirSummary) {
  for (const int signal : {SIGTERM, SIGINT}) {
    ScratchFolder folder;
    const std::string output = folder.File("out.txt");
    const pid_t child = StartLongRun(folder, output);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, signal);
    EXPECT_EQ(WaitForExit(child), 0) << signal;
    // Ended as a closed window ends a run: the summary is printed.
    EXPECT_GE(JsonNumber(ReadFile(output), "frames"), 1) << ReadFile(output);
    EXPECT_NE(JsonField(ReadFile(output), "scene"), "") << ReadFile(output);
  }
}

TEST(Program, MalformedInputLogStopsBeforeAnythingIsPlayed) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "10 0 0 0 0\n10 0 zero 0 0\n");
  const ProgramRun run = RunGameBinary({"--headless", "--input", folder.File("log.txt")}, folder.path);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, "");
  const ProgramRun missing = RunGameBinary({"--headless", "--input", folder.File("none.txt")}, folder.path);
  EXPECT_NE(missing.exitCode, 0);
}

TEST(Program, RecordedInputPlaysBackTheSameFrames) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "3 1 2 0 0\n2 5 6 2 9\n");
  const ProgramRun first = RunGameBinary(
      {"--headless", "--data", kEmptyData, "--input", folder.File("log.txt"), "--record", folder.File("again.txt")},
      folder.path);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(ReadFile(folder.File("again.txt")), "# COUNT X Y BUTTONS KEYS\n3 1 2 0 0\n2 5 6 2 9\n");
}

TEST(Program, BadCommandLinesAndHelp) {
  ScratchFolder folder;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"--screenshot", "0:x.png"}, {"--screenshot", "x.png"}, {"--data"},
        {"--screenshot", "+5:x.png"}, {"--screenshot", " 5:x.png"}, {"--screenshot", "2147483648:x.png"},
        {"--screenshot", "5:a.png", "--screenshot", "5:b.png"}, {"--stage", "+1-+1"}, {"--stage", "4294967297-1"},
        {"--stage", "1-1x"}, {"--stage", " 1-1"}, {"--stage", "9-1"}, {"--stage", "1-0"}}) {
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    EXPECT_EQ(run.exitCode, 2) << arguments[0] << " " << arguments[1 % arguments.size()];
    EXPECT_NE(run.errors.find("usage"), std::string::npos);
  }
  const ProgramRun help = RunGameBinary({"--help"}, folder.path);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST(Program, SecondGameInAWindowSaysTheFirstRunsButHeadlessRunsGoSideBySide) {
  ScratchFolder folder;
  // The first game plays a very long log in a window; it holds the lock until it is stopped.
  WriteFile(folder.File("long.txt"), "2000000000 0 0 0 0\n");
  const std::string lock = folder.File("suzukumo.lock");
  std::string binary = SUZUKUMO_BINARY, window = "--window", input = "--input", log = folder.File("long.txt"),
              data = "--data", dataFolder = kEmptyData;
  char* argv[] = {binary.data(), window.data(), input.data(), log.data(), data.data(), dataFolder.data(), nullptr};
  std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + lock, "SDL_VIDEODRIVER=offscreen",
                                          "SDL_AUDIODRIVER=dummy"};
  std::vector<char*> envp;
  for (std::string& text : environment) envp.push_back(text.data());
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  pid_t first = 0;
  ASSERT_EQ(posix_spawn(&first, argv[0], &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  bool held = false;
  for (int tries = 0; tries < 500 && !held; ++tries) {
    const int probe = AcquireInstanceLock(lock);
    held = probe < 0;
    ReleaseInstanceLock(probe);
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(held);
  const ProgramRun second = RunGameBinary({"--window", "--data", kEmptyData, "--input", log}, folder.path);
  EXPECT_EQ(second.exitCode, 255);  // -1
  EXPECT_EQ(second.output, "");
  EXPECT_NE(second.errors.find("already running"), std::string::npos) << second.errors;
  // Tests and tools run headless while a game is played.
  WriteFile(folder.File("short.txt"), "5 0 0 0 0\n");
  const ProgramRun headless = RunGameBinary({"--headless", "--data", kEmptyData, "--input", folder.File("short.txt")}, folder.path);
  EXPECT_EQ(headless.exitCode, 0) << headless.errors;
  EXPECT_EQ(JsonField(headless.output, "frames"), "6") << headless.output;
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  // A killed game leaves no lock behind.
  const int probe = AcquireInstanceLock(lock);
  EXPECT_GE(probe, 0);
  ReleaseInstanceLock(probe);
}

TEST(Program, WithoutADisplayTheWindowedGameSaysSoAndEnds) {
  ScratchFolder folder;
  std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock"),
                                          "SDL_AUDIODRIVER=dummy"};
  for (const std::string& text : CurrentEnvironment()) {
    const bool display = text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0;
    if (!display && text.rfind("SDL_", 0) != 0 && text.rfind("SUZUKUMO_LOCK_FILE=", 0) != 0) {
      environment.push_back(text);
    }
  }
  for (const char* mode : {"--window", "--fullscreen"}) {
    const ProgramRun run = RunProgram(SUZUKUMO_BINARY, {mode, "--data", kEmptyData}, folder.path, environment);
    EXPECT_NE(run.exitCode, 0) << mode;
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
  }
}

TEST(Program, WithoutASoundDeviceTheGameSaysOnceThatItPlaysSilently) {
  ScratchFolder folder;
  // An ALSA set-up that knows no device (the library then complains on standard error by itself),
  // and a driver that SDL does not have.
  WriteFile(folder.File("alsa.conf"), "");
  const std::vector<std::vector<std::string>> noDevice = {
      {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + folder.File("alsa.conf")}, {"SDL_AUDIODRIVER=no-such-driver"}};
  for (const std::vector<std::string>& sound : noDevice) {
    std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock"),
                                            "SDL_VIDEODRIVER=offscreen"};
    environment.insert(environment.end(), sound.begin(), sound.end());
    for (const std::string& text : CurrentEnvironment()) {
      if (text.rfind("SDL_", 0) != 0 && text.rfind("ALSA_", 0) != 0 && text.rfind("SUZUKUMO_LOCK_FILE=", 0) != 0) {
        environment.push_back(text);
      }
    }
    // The window opens with its sound, then the game stops for want of data.
    const ProgramRun run = RunProgram(SUZUKUMO_BINARY, {"--window", "--data", folder.path}, folder.path, environment);
    EXPECT_EQ(run.exitCode, 1) << sound[0] << ": " << run.errors;
    std::istringstream lines(run.errors);
    std::vector<std::string> said;
    for (std::string line; std::getline(lines, line);) said.push_back(line);
    ASSERT_EQ(said.size(), 2u) << sound[0] << ": " << run.errors;
    EXPECT_EQ(said[0].rfind("suzukumo: no sound device can be opened (", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("): the game plays without sound"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("holds no dat folder"), std::string::npos) << said[1];
  }
}

TEST(Program, InputAndRecordFilesThatCannotBeUsedAreNamed) {
  ScratchFolder folder;
  WriteFile(folder.File("good.txt"), "3 0 0 0 0\n");
  WriteFile(folder.File("nul.txt"), std::string("3 0 0 0 0\n3 0 0\0 0 0\n", 21));
  WriteFile(folder.File("long.txt"), "2147483648 0 0 0 0\n");
  std::filesystem::create_directory(folder.File("a-folder"));
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {{"--input", folder.File("a-folder")}, "a-folder: it is a folder"},
      {{"--input", folder.File("missing.txt")}, "missing.txt: no such file"},
      {{"--input", folder.File("nul.txt")}, "line 2: a NUL byte"},
      {{"--input", folder.File("long.txt")}, "line 1: value out of range (COUNT 0 to 2147483647"},
      {{"--input", folder.File("good.txt"), "--record", folder.path + "/no-such-folder/log.txt"},
       "cannot write the input log " + folder.path + "/no-such-folder/log.txt"},
      {{"--input", folder.File("good.txt"), "--record", folder.File("a-folder")}, "cannot write the input log"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--data", kEmptyData};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    EXPECT_NE(run.exitCode, 0) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << c.said;
  }
}
