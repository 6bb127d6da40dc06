#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/local_files.h"
#include "platform/png_decode.h"
#include "support/test_support.h"

// POSIX leaves it to the program to declare this variable; the spawned games get their environment
// from it.
extern char** environ;

// A log line holds a frame count, the pointer's x and y, the buttons and the keys. Here 10 + 5
// logged frames and the loading picture make 16.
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
  // Two billion frames do not run out during a test, so the process ends only when it is told to.
  WriteFile(folder.File("long.txt"), "2000000000 0 0 0 0\n");
  const std::string started = folder.File("started.png");
  // argv needs writable char pointers, so each argument is a named string that stays alive until
  // posix_spawn has returned.
  std::string binary = SUZUKUMO_BINARY, headless = "--headless", input = "--input", log = folder.File("long.txt"),
              data = "--data", dataFolder = kEmptyData, screenshot = "--screenshot", shot = "2:" + started,
              partial = "--partial-data";
  char* argv[] = {binary.data(),     headless.data(),   input.data(), log.data(),     data.data(),
                  dataFolder.data(), screenshot.data(), shot.data(),  partial.data(), nullptr};
  std::string lockVariable = "SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock");
  // Put ahead of the inherited variables, because glibc's getenv returns the first match: a lock
  // path already set in the caller's environment does not win.
  std::vector<char*> envp = {lockVariable.data()};
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Only the child changes its folder. The test process stays where it is, which is why the paths
  // above are full ones.
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data()) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  bool playing = false;
  // Up to 2000 waits of 10 ms, about 20 seconds. The screenshot of frame 2 serves as the sign of
  // life, since frame 1 is still the loading picture.
  for (int tries = 0; tries < 2000 && !playing && child > 0; ++tries) {
    playing = std::filesystem::exists(started);
    if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Not an ASSERT, which returns without a value and so cannot be used in a function that returns
  // one. The callers check the process id themselves.
  EXPECT_TRUE(playing);
  return child;
}

// Waits up to 20 seconds for the process to end; its exit status, or -1 if it is still running
// (it is then killed).
int WaitForExit(pid_t child) {
  for (int tries = 0; tries < 2000; ++tries) {
    int status = 0;
    // A process ended by a signal gives 128 plus its number, as a shell reports it: 143 for
    // SIGTERM. It can therefore not be taken for the clean exit 0 that a handled signal must give.
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  // Collects the killed child, which would otherwise stay behind as a zombie.
  waitpid(child, nullptr, 0);
  return -1;
}

}  // namespace

TEST(Program, AnEmptyDataFolderRunsInvisibleAndSilentOnlyWhenAskedFor) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "30 400 300 1 31\n");
  // The same folder is tried twice. Without --partial-data the game must refuse before it prints a
  // summary; with it, the run goes through all 30 logged frames and the loading picture.
  const ProgramRun refused = RunGameBinary({"--headless", "--data", kEmptyData, "--input", folder.File("log.txt")},
                                           folder.path);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("lacks"), std::string::npos) << refused.errors;
  EXPECT_EQ(refused.output, "");
  const ProgramRun run = RunGameBinary({"--headless", "--data", kEmptyData, "--partial-data", "--input", folder.File("log.txt"),
                                        "--screenshot", "5:" + folder.File("shot.png")},
                                       folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonField(run.output, "frames"), "31");
  const std::string png = ReadFile(folder.File("shot.png"));
  DecodedImage frame;
  ASSERT_TRUE(DecodePng(std::vector<unsigned char>(png.begin(), png.end()), frame));
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 600);
  // The or of red, green and blue is 0 only for black. Alpha is left out of the check. The ASSERT
  // stops at the first lit pixel instead of reporting each one.
  for (size_t i = 0; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2], 0);
}

// Each way a data folder can be wrong has its own wording, and every message must also mention
// --data, the option that mends it. The slash added to the last path must not appear in the
// message, which says "no-dat holds".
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
    // The folder is rebuilt for each case, so that the archive reported is the one just written
    // and not a leftover of the case before.
    std::filesystem::remove_all(folder.path + "/data");
    std::filesystem::create_directories(folder.path + "/data/dat");
    WriteFile(folder.File(c.archive), c.bytes);
    const ProgramRun run =
        RunGameBinary({"--headless", "--data", folder.File("data"), "--input", folder.File("log.txt")}, folder.path);
    EXPECT_EQ(run.exitCode, 1) << c.archive;
    // The full path is expected, because archives can stand both beside dat/ and inside it.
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
  // The closing IEND chunk takes 12 bytes and the checksum before it 4, so a cut of 30 bytes
  // reaches 14 bytes further. The signature and header stay whole, and the damage shows only while
  // the pixels are decoded.
  WriteFile(picture, whole.substr(0, whole.size() - 30));  // cut inside the pixel data
  WriteFile(folder.File("log.txt"), "3 0 0 0 0\n");
  // The two probes ask for the picture that the loading screen also uses, giving the message
  // several chances to be repeated.
  const ProgramRun run = RunGameBinary({"--headless", "--data", folder.File("data"), "--partial-data", "--input",
                                        folder.File("log.txt"), "--probe", "dat\\Image\\NowLoading.png", "--probe",
                                        "dat\\Image\\NowLoading.png"},
                                       folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonField(run.output, "frames"), "4") << run.output;
  const size_t named = run.errors.find(picture);
  ASSERT_NE(named, std::string::npos) << run.errors;
  // The search resumes one character after the first hit, so any result means that the path was
  // named a second time.
  EXPECT_EQ(run.errors.find(picture, named + 1), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("libpng"), std::string::npos) << run.errors;  // no unnamed decoder message
}

TEST(Program, HeadlessRunsStopOnTermInterruptAndHangUpWithTheirSummary) {
  // Each signal gets a fresh folder and process, so the marker picture and the output of one run
  // cannot be taken for those of the next.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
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
  // The first line is valid and the fault is in the second. An empty output therefore shows that
  // the whole log is read before the first frame is played.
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
      {"--headless", "--data", kEmptyData, "--partial-data", "--input", folder.File("log.txt"), "--record",
       folder.File("again.txt")},
      folder.path);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  // The recording has the same grouping as the log, under a heading line. The loading picture is
  // not part of it, or playing the recording again would give one frame more than the first run.
  EXPECT_EQ(ReadFile(folder.File("again.txt")), "# COUNT X Y BUTTONS KEYS\n3 1 2 0 0\n2 5 6 2 9\n");
}

TEST(Program, BadCommandLinesAndHelp) {
  ScratchFolder folder;
  // Numbers must be plain digits, without sign, space or tail. 2147483648 is one more than a
  // 32-bit int holds, and 4294967297 would turn into 1 if cut to 32 bits, making a valid stage of
  // a wrong one. The same frame may not be asked for twice either.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"--screenshot", "0:x.png"}, {"--screenshot", "x.png"}, {"--data"},
        {"--screenshot", "+5:x.png"}, {"--screenshot", " 5:x.png"}, {"--screenshot", "2147483648:x.png"},
        {"--screenshot", "5:a.png", "--screenshot", "5:b.png"}, {"--stage", "+1-+1"}, {"--stage", "4294967297-1"},
        {"--stage", "1-1x"}, {"--stage", " 1-1"}, {"--stage", "9-1"}, {"--stage", "1-0"}}) {
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    // The remainder keeps the index valid for a case of one argument, which is then printed twice.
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
              data = "--data", dataFolder = kEmptyData, partial = "--partial-data";
  char* argv[] = {binary.data(), window.data(),     input.data(),   log.data(),
                  data.data(),   dataFolder.data(), partial.data(), nullptr};
  // SDL's offscreen and dummy drivers let the windowed game run on a machine without a screen or a
  // sound card.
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
  // Asks for the lock until the answer is that another process holds it, for about 5 seconds at
  // most. A probe that gets the lock itself releases it at once, since keeping it would shut out
  // the game being waited for.
  for (int tries = 0; tries < 500 && !held; ++tries) {
    std::string problem;
    const int probe = AcquireInstanceLock(lock, problem);
    held = probe == kInstanceLockHeld;
    ReleaseInstanceLock(probe);
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(held);
  const ProgramRun second = RunGameBinary({"--window", "--data", kEmptyData, "--input", log}, folder.path);
  // An exit status keeps only the low eight bits, so -1 arrives as 255.
  EXPECT_EQ(second.exitCode, 255);  // -1
  EXPECT_EQ(second.output, "");
  EXPECT_NE(second.errors.find("already running"), std::string::npos) << second.errors;
  // Tests and tools run headless while a game is played.
  WriteFile(folder.File("short.txt"), "5 0 0 0 0\n");
  // Runs while the first game still holds the lock. 5 logged frames and the loading picture make
  // 6.
  const ProgramRun headless = RunGameBinary({"--headless", "--data", kEmptyData, "--partial-data", "--input", folder.File("short.txt")},
                                          folder.path);
  EXPECT_EQ(headless.exitCode, 0) << headless.errors;
  EXPECT_EQ(JsonField(headless.output, "frames"), "6") << headless.output;
  // SIGKILL cannot be handled, so the game has no chance to tidy up. Waiting for it first makes
  // sure that the process is gone before the lock is tried again.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  // A killed game leaves no lock behind.
  std::string problem;
  const int probe = AcquireInstanceLock(lock, problem);
  // A result of 0 or more is a lock that was taken, and the test must release it.
  EXPECT_GE(probe, 0);
  ReleaseInstanceLock(probe);
}

TEST(Program, WithoutADisplayTheWindowedGameSaysSoAndEnds) {
  ScratchFolder folder;
  std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock"),
                                          "SDL_AUDIODRIVER=dummy"};
  // Comparing rfind at position 0 with 0 asks whether the text starts with that name. The display
  // variables and every SDL_ setting are dropped, as an inherited video driver could open a window
  // without a display.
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
  // Two different failures: a driver that exists but finds no device, and a driver name that SDL
  // does not know. Both must lead to the same message.
  const std::vector<std::vector<std::string>> noDevice = {
      {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + folder.File("alsa.conf")}, {"SDL_AUDIODRIVER=no-such-driver"}};
  for (const std::vector<std::string>& sound : noDevice) {
    std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock"),
                                            "SDL_VIDEODRIVER=offscreen"};
    environment.insert(environment.end(), sound.begin(), sound.end());
    for (const std::string& text : CurrentEnvironment()) {
      // Inherited SDL_ and ALSA_ settings are dropped so that they cannot supply a working device
      // in place of the broken set-up of the case.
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
    // Exactly two lines: the game's one about sound and the one about the data. Anything that the
    // ALSA library printed by itself would make a third. The ASSERT also guards the two indexes
    // below.
    ASSERT_EQ(said.size(), 2u) << sound[0] << ": " << run.errors;
    EXPECT_EQ(said[0].rfind("suzukumo: no sound device can be opened (", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("): the game plays without sound"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("holds no dat folder"), std::string::npos) << said[1];
  }
}

TEST(Program, InputAndRecordFilesThatCannotBeUsedAreNamed) {
  ScratchFolder folder;
  WriteFile(folder.File("good.txt"), "3 0 0 0 0\n");
  // The length is given because a string built from the bare literal would end at the NUL. The
  // first line has 10 characters and the second 11, the NUL included, which makes 21.
  WriteFile(folder.File("nul.txt"), std::string("3 0 0 0 0\n3 0 0\0 0 0\n", 21));
  // One more than the largest 32-bit int, so the count must be refused rather than wrap round.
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
      {{"--input", folder.File("good.txt"), "--record", folder.File("a-folder")}, "a-folder: it is a folder"},
  };
  // Input and record files are treated alike: the message names the file and the reason, and an
  // empty output shows that nothing was played with an unusable one.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--data", kEmptyData};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    EXPECT_NE(run.exitCode, 0) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << c.said;
  }
}

TEST(Program, ASignalBeforeTheFirstFrameStillEndsTheRunWithItsSummary) {
  // The signal is pending from the very start (blocked when the program starts): it arrives as soon
  // as the program installs its handlers, before anything is loaded.
  ScratchFolder folder;
  WriteFile(folder.File("long.txt"), "2000000000 0 0 0 0\n");
  const std::string output = folder.File("out.txt");
  std::string binary = SUZUKUMO_BINARY, headless = "--headless", input = "--input", log = folder.File("long.txt"),
              data = "--data", dataFolder = kEmptyData, partial = "--partial-data";
  char* argv[] = {binary.data(), headless.data(), input.data(), log.data(), data.data(), dataFolder.data(),
                  partial.data(), nullptr};
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A signal mask survives the start of a new program, so the game begins with SIGTERM blocked. A
  // signal sent in that time waits instead of ending the process by its default action.
  posix_spawnattr_setsigmask(&attributes, &blocked);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  // Blocked here too, so that the signal sent before the child runs stays pending in it.
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv, environ);
  if (spawned == 0) kill(child, SIGTERM);
  // Put back before any check that can leave the test, or the following tests and the processes
  // they start would inherit a blocked SIGTERM.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ASSERT_EQ(spawned, 0);
  // 0 means that the game ended by itself. Had the default action of SIGTERM ended it, WaitForExit
  // would give 143.
  EXPECT_EQ(WaitForExit(child), 0);
  // Ended before its first frame of play: at most the loading picture was shown.
  EXPECT_LE(JsonNumber(ReadFile(output), "frames"), 1) << ReadFile(output);
  EXPECT_GE(JsonNumber(ReadFile(output), "frames"), 0) << ReadFile(output);
}

TEST(Program, ALockThatCannotBeTakenLetsTheGameRunAndSaysSo) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.File("a-folder"));
  // The link points at a name that does not exist. Opening it for creation in the usual way would
  // follow it and make that file, which the last check of this test looks for.
  std::filesystem::create_symlink(folder.File("nowhere"), folder.File("link.lock"));
  WriteFile(folder.File("short.txt"), "5 0 0 0 0\n");
  struct Case {
    std::string lock;  // SUZUKUMO_LOCK_FILE
    std::string said;
  } cases[] = {
      {folder.path + "/no-such-folder/suzukumo.lock", "No such file or directory"},  // a stale runtime folder
      {folder.File("a-folder"), "a-folder"},
      {folder.File("link.lock"), "link.lock"},  // a link planted in the lock's place is not followed
  };
  for (const Case& c : cases) {
    std::string problem;
    // First the lock function is asked directly: its result must be the one for an unusable lock,
    // which is distinct from a lock held by another game.
    EXPECT_EQ(AcquireInstanceLock(c.lock, problem), kInstanceLockUnusable) << c.lock;
    EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
    std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + c.lock, "SDL_VIDEODRIVER=offscreen",
                                            "SDL_AUDIODRIVER=dummy"};
    for (const std::string& text : CurrentEnvironment()) {
      if (text.rfind("SUZUKUMO_LOCK_FILE=", 0) != 0 && text.rfind("SDL_", 0) != 0) environment.push_back(text);
    }
    const ProgramRun run = RunProgram(SUZUKUMO_BINARY, {"--window", "--data", kEmptyData, "--partial-data", "--input",
                                                        folder.File("short.txt")},
                                      folder.path, environment);
    // Then the whole game is run with the same path. Trouble with the lock file must not be
    // mistaken for a second game, so the run completes and only mentions that it has no lock.
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("already running"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("playing without it"), std::string::npos) << run.errors;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere")));
}

TEST(Program, WithoutARuntimeFolderTheLockLivesInAPrivateFolder) {
  // An empty value and a folder that does not exist must lead to the same fallback.
  for (const char* runtime : {"", "/no/such/runtime/folder"}) {
    // Copied into strings, because the pointers from getenv may no longer be valid after setenv.
    // The variables are put back before the ASSERT, which could otherwise leave the changed ones
    // to later tests.
    std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    std::string savedLock = std::getenv("SUZUKUMO_LOCK_FILE") ? std::getenv("SUZUKUMO_LOCK_FILE") : "";
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    unsetenv("SUZUKUMO_LOCK_FILE");
    std::string problem;
    const std::string path = DefaultInstanceLockPath(problem);
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    if (!savedLock.empty()) setenv("SUZUKUMO_LOCK_FILE", savedLock.c_str(), 1);
    ASSERT_NE(path, "") << problem;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The user's number in the name keeps the folders of different users apart in the shared /tmp.
    EXPECT_EQ(folder.string(), "/tmp/suzukumo-" + std::to_string(getuid())) << runtime;
    // symlink_status looks at the entry itself, so a link to some other folder would not pass for
    // the private one. No permission bit of the group or of others may be set.
    const auto permissions = std::filesystem::symlink_status(folder).permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(folder)));
  }
}

TEST(Program, OutputsThatWouldDestroyOrHangAreRefused) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "3 0 0 0 0\n");
  // A run with --data keeps its save in the working directory: a save and settings to protect.
  WriteFile(folder.File("SaveData.dat"), "keep me");
  WriteFile(folder.File("config.dat"), "keep me too");
  std::filesystem::create_symlink(folder.File("SaveData.dat"), folder.File("save-link"));
  std::filesystem::create_directory(folder.File("a-folder"));
  // Opening a FIFO for writing waits until somebody reads from it, so the game has to look at the
  // kind of file before it opens it.
  MakeOddFile(OddFile::kFifo, folder.File("fifo"));
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  } cases[] = {
      {{"--screenshot", "1:SaveData.dat"}, "--screenshot will not write SaveData.dat: it is the game's own"},
      {{"--record", "SaveData.dat"}, "--record will not write SaveData.dat: it is the game's own"},
      {{"--record", "./a-folder/../config.dat"}, "it is the game's own"},
      {{"--record", "save-link"}, "it is the game's own"},
      {{"--record", "settings.txt"}, "it is the game's own"},  // not there yet, still the settings' place
      {{"--record", "fifo"}, "--record will not write fifo: it is not a regular file"},
      {{"--record", "/dev/null"}, "it is not a regular file"},
      {{"--screenshot", "2:a-folder"}, "--screenshot will not write a-folder: it is a folder"},
      {{"--record", ""}, "--record needs a value, not an empty one"},
      {{"--input", ""}, "--input needs a value"},
      {{"--data", ""}, "--data needs a value"},
  };
  // The game's own files must be recognised however they are written: as a plain name, by a path
  // through another folder and back, or through a link. Exit code 2 puts these refusals with the
  // other command line errors, before anything is played.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--input", folder.File("log.txt"), "--data", kEmptyData,
                                          "--partial-data"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    EXPECT_EQ(run.exitCode, 2) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << c.said;
  }
  // The refusals alone would not show that nothing was harmed: opening a file for writing and only
  // then refusing would already have emptied it.
  EXPECT_EQ(ReadFile(folder.File("SaveData.dat")), "keep me");
  EXPECT_EQ(ReadFile(folder.File("config.dat")), "keep me too");
}

TEST(Program, AScreenshotOfAFrameNeverShownIsNamed) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "3 0 0 0 0\n");
  const ProgramRun run = RunGameBinary({"--headless", "--input", folder.File("log.txt"), "--data", kEmptyData,
                                        "--partial-data", "--screenshot", "99:" + folder.File("late.png")},
                                       folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // 3 logged frames and the loading picture end the run at frame 4, so frame 99 never comes. The
  // run still counts as a success, and the message repeats the option as it was given.
  EXPECT_NE(run.errors.find("--screenshot 99:" + folder.File("late.png") + " was not written: the run ended at frame 4"),
            std::string::npos)
      << run.errors;
}

TEST(Program, ARecordThatCannotBeWrittenCompletelyIsAnError) {
  // At most a few bytes may be written: the log is cut, which must not pass for a whole one.
  ScratchFolder folder;
  std::string reason;
  const std::vector<unsigned char> bytes(4096, 'x');
  struct rlimit previous {};
  getrlimit(RLIMIT_FSIZE, &previous);
  struct rlimit small = previous;
  // Only the soft limit is lowered. The hard one stays, so the test may raise the limit again
  // without special rights.
  small.rlim_cur = 100;
  // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write fails with an error instead, and that is the path under test.
  const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool written = WriteLocalFile(folder.File("cut.txt"), bytes, reason);
  // The limit holds for every file this process writes, including a report of the test run, so it
  // is lifted before the results are checked.
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(reason, "");
  // The same bytes go through once the limit is gone, which shows that the failure came from the
  // limit alone.
  EXPECT_TRUE(WriteLocalFile(folder.File("whole.txt"), bytes, reason)) << reason;
  EXPECT_EQ(ReadFile(folder.File("whole.txt")).size(), 4096u);
}

namespace {

// Whether any pixel of rows y0..y1 of the PNG is not black.
bool AnyLitPixel(const std::string& path, int y0, int y1) {
  const std::string png = ReadFile(path);
  DecodedImage frame;
  // A picture that cannot be decoded counts as having no lit pixel.
  if (!DecodePng(std::vector<unsigned char>(png.begin(), png.end()), frame)) return false;
  // Both rows are included, and rows below the picture are left out. Each pixel takes four bytes,
  // so row 574 of a picture 800 wide begins at byte 574 * 800 * 4 = 1836800.
  for (int y = y0; y <= y1 && y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * frame.width + x) * 4;
      if (frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2]) return true;
    }
  }
  return false;
}

}  // namespace

TEST(Program, ASaveThatCannotBeKeptIsShownOnTheTitleScreen) {
  // On an empty data pack every screen is black: the notice is the only thing drawn.
  for (const bool saveBlocked : {false, true}) {
    ScratchFolder folder;
    // A folder in the place of the save exists but cannot be read as a file, and this works even
    // for a user whom file permissions do not stop.
    if (saveBlocked) std::filesystem::create_directory(folder.File("SaveData.dat"));  // cannot be read
    WriteFile(folder.File("log.txt"), "10 400 300 0 0\n");
    const ProgramRun run = RunGameBinary({"--headless", "--data", kEmptyData, "--partial-data", "--input",
                                          folder.File("log.txt"), "--screenshot", "5:" + folder.File("title.png")},
                                         folder.path);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The notice belongs in the bottom rows, 574 to 599. The run without the blocked save must
    // leave them black, which shows that the light comes from the notice.
    EXPECT_EQ(AnyLitPixel(folder.File("title.png"), 574, 599), saveBlocked) << saveBlocked;
    EXPECT_FALSE(AnyLitPixel(folder.File("title.png"), 0, 570)) << saveBlocked;
  }
}

namespace {

// A data folder standing for the built pack with one file or folder left out: every other entry is
// a link into the pack, down the path of the one left out.
std::string PackWithout(const ScratchFolder& folder, const std::string& leftOut) {
  const std::filesystem::path pack = std::string(SUZUKUMO_PACK_DATA) + "/dat";
  // Only the parent of this path, data/dat, is used as the place for the links.
  const std::filesystem::path data = folder.File("data/dat/.keep");
  std::filesystem::path source = pack, target = data.parent_path();
  std::filesystem::path rest = leftOut;
  // Goes down one folder at a time. For Image/Title/Title.png, data/dat gets links to all but
  // Image, a real Image folder gets links to all but Title, and a real Title folder gets links to
  // all but Title.png. The links lead into the pack itself, so nothing may be written through
  // them.
  for (auto part = rest.begin(); part != rest.end(); ++part) {
    for (const auto& entry : std::filesystem::directory_iterator(source)) {
      if (entry.path().filename() != *part) std::filesystem::create_symlink(entry.path(), target / entry.path().filename());
    }
    source /= *part;
    target /= *part;
    // The last part is not created, and that is the gap the caller asked for.
    if (std::next(part) != rest.end()) std::filesystem::create_directory(target);
  }
  return folder.path + "/data";
}

}  // namespace

TEST(Program, MissingDataFilesAreNamedAndStopTheGameUnlessTheyAreSounds) {
  struct Case {
    std::string leftOut;  // below dat/
    int exitCode;
    std::string said;
  } cases[] = {
      {"Image/Title/Title.png", 1, "lacks 1 of the pictures and dialogue the game shows: dat\\Image\\Title\\Title.png"},
      {"Image/Game/result.png", 1, "dat\\Image\\Game\\result.png"},
      {"Image/Player/Choro/std.png", 1, "dat\\Image\\Player\\Choro\\std.png"},
      {"txt/3Map5.txt", 1, "dat\\txt\\3Map5.txt"},
      {"Image/Title", 1, "lacks 3 of"},
      {"Image", 1, " more (--partial-data plays without them)"},
      {"SE/ぼよん.wav", 0, "lacks 1 sounds, which stay silent: dat\\SE\\ぼよん.wav"},
      {"BGM/Boss_b.wav", 0, "dat\\BGM\\Boss_b.wav"},
  };
  // Missing pictures and dialogue stop the game with exit code 1, while missing sounds only earn a
  // message. Leaving out a whole folder checks that many missing files are counted and shortened
  // rather than listed in full.
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteFile(folder.File("log.txt"), "3 0 0 0 0\n");
    const ProgramRun run =
        RunGameBinary({"--headless", "--data", PackWithout(folder, c.leftOut), "--input", folder.File("log.txt")},
                      folder.path);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.leftOut << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.leftOut << ": " << run.errors;
    // A few names at most, on one line.
    EXPECT_LE(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    // A summary is printed exactly when the game was allowed to run.
    EXPECT_EQ(run.output.empty(), c.exitCode != 0) << c.leftOut;
  }
}

TEST(Program, AnArchiveThatLacksAFileIsNamedToo) {
  ScratchFolder folder;
  // The dialogue packed without one story scene, beside the rest of the pack.
  const std::string data = PackWithout(folder, "txt");
  // A real copy, so that removing the scene cannot touch the pack that the other tests use.
  std::filesystem::copy(std::string(SUZUKUMO_PACK_DATA) + "/dat/txt", folder.path + "/txt");
  std::filesystem::remove(folder.path + "/txt/1Map4.txt");
  const ProgramRun pack = RunProgram(MASR_BINARY, {"pack", folder.path + "/txt", data + "/dat/txt.masr"}, folder.path,
                                     CurrentEnvironment());
  ASSERT_EQ(pack.exitCode, 0) << pack.errors;
  WriteFile(folder.File("log.txt"), "3 0 0 0 0\n");
  const ProgramRun run = RunGameBinary({"--headless", "--data", data, "--input", folder.File("log.txt")}, folder.path);
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  // The colon in front shows that the missing scene heads the list of names. The game must
  // therefore look inside the archive, as its mere presence is not enough.
  EXPECT_NE(run.errors.find(": dat\\txt\\1Map4.txt"), std::string::npos) << run.errors;
}
