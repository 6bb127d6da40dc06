// The real game on the data pack packed as archives (scripts/build-archives): it must load the same
// pictures, sounds and scripts as from the plain folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The first file of a pack folder, as a game path ("dat\SE\x.wav").
std::string FirstGamePath(const std::string& folder, const std::string& extension) {
  // Directory order is unspecified, so the names are sorted to make the choice repeatable. The
  // plain pack is the one listed, because the archived data has no such folders; with no matching
  // file the result is an empty string.
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(std::string(SUZUKUMO_PACK_DATA) + "/dat/" + folder)) {
    if (item.path().extension() == extension) names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names.empty() ? "" : "dat\\" + folder + "\\" + names.front();
}


// Probe results are looked up by the path as it stands in JSON text, where a backslash is doubled:
// dat\SE\x.wav is searched for as dat\\SE\\x.wav.
std::string Escaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

}  // namespace

TEST(ArchivedPack, TheGameLoadsAPictureASoundAndAScriptFromArchives) {
  const std::string archived = SUZUKUMO_ARCHIVE_DATA;
  for (const char* folder : {"Image", "SE", "BGM", "txt"}) {
    ASSERT_TRUE(fs::is_regular_file(archived + "/dat/" + folder + ".masr")) << folder;
    // A plain folder here would leave open whether a file was read from it or from the archive.
    ASSERT_FALSE(fs::exists(archived + "/dat/" + folder)) << "plain folder beside the archive: " << folder;
  }
  const std::vector<std::string> probes = {"dat\\Image\\NowLoading.png", FirstGamePath("SE", ".wav"),
                                           FirstGamePath("txt", ".txt")};
  ScratchFolder scratch;
  WriteFile(scratch.File("log.txt"), "2 0 0 0 0\n");
  std::string results[2], shots[2];
  const std::string packs[2] = {SUZUKUMO_PACK_DATA, archived};
  for (int i = 0; i < 2; ++i) {
    std::vector<std::string> arguments = {"--headless", "--data", packs[i], "--input", scratch.File("log.txt"),
                                          "--screenshot", "1:" + scratch.File("shot.png")};
    for (const std::string& probe : probes) arguments.insert(arguments.end(), {"--probe", probe});
    const ProgramRun run = RunGameBinary(arguments, scratch.path);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    results[i] = run.output;
    // Both runs write their screenshot to the same scratch file, so it is read back before the
    // next run replaces it.
    shots[i] = ReadFile(scratch.File("shot.png"));
  }
  const std::string picture = JsonField(results[1], "probe " + Escaped(probes[0]));
  const std::string sound = JsonField(results[1], "probe " + Escaped(probes[1]));
  const std::string script = JsonField(results[1], "probe " + Escaped(probes[2]));
  // Comparing the two runs is not enough, since they would also agree if each probe failed the
  // same way. The archived run is therefore held to fixed values first; the script's line count
  // depends on the data, so it only has to be something other than zero.
  EXPECT_EQ(picture, "\"image 800x600\"") << results[1];
  EXPECT_EQ(sound, "\"sound\"") << results[1];
  EXPECT_EQ(script.rfind("\"lines ", 0), 0u) << results[1];
  EXPECT_NE(script, "\"lines 0\"");
  EXPECT_EQ(results[1], results[0]);
  // The first frame shows the loading picture, decoded from the archive exactly as from its file.
  EXPECT_GT(shots[1].size(), 1000u);
  EXPECT_EQ(shots[1], shots[0]);
}

TEST(ArchivedPack, AnotherArchiveKeyStopsWithAMessageNamingTheArchive) {
  ScratchFolder scratch;
  WriteFile(scratch.File("log.txt"), "1 0 0 0 0\n");
  const ProgramRun run =
      RunGameBinary({"--headless", "--data", SUZUKUMO_ARCHIVE_DATA, "--input", scratch.File("log.txt"), "--archive-key",
                     "NotTheKey", "--probe", "dat\\Image\\NowLoading.png"},
                    scratch.path);
  EXPECT_EQ(run.exitCode, 1);
  // The archive's path stands between these two pieces of the message and depends on where the
  // data lies, so each piece is searched for separately.
  EXPECT_NE(run.errors.find("cannot read the data archive "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(".masr: not an archive, or another key"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("--archive-key"), std::string::npos) << run.errors;
  // The run has to stop before any probe result is printed.
  EXPECT_EQ(run.output, "");
}
