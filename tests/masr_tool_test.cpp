// The masr tool as a program: pack, list and unpack round trips, damaged archives, and unpacking
// that never writes outside the chosen folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "masr/archive_writer.h"
#include "support/test_support.h"

// Starts the masr program as a separate process and judges it from outside, by exit status,
// printed text and the files it leaves behind. The tests pack a scratch folder, then list or
// unpack the archive and compare whole folder trees. They expect status 0 for success, 1 for an
// archive or folder that cannot be handled and 2 for wrong arguments. Archives the tool would not
// produce itself are built through the writer library or by altering bytes.
extern char** environ;

namespace {

namespace fs = std::filesystem;

ProgramRun RunMasr(const std::vector<std::string>& arguments, const std::string& folder) {
  return RunProgram(MASR_BINARY, arguments, folder, CurrentEnvironment());
}

// Every file and folder below `root`: relative path to content ("/" for a folder).
std::map<std::string, std::string> Tree(const std::string& root) {
  // The map sorts by path, so two trees compare equal whatever order the file system lists them
  // in.
  std::map<std::string, std::string> tree;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(item.path(), root).string();
    // The "/" makes an empty folder count in a comparison and keeps it apart from an empty file,
    // whose content is "".
    tree[relative] = item.is_directory() ? "/" : ReadFile(item.path().string());
  }
  return tree;
}

// The fixed seed gives the same bytes on every run. They have no pattern to compress, which the
// round trip relies on when it expects noise.bin to be stored plain.
std::string Noise(size_t size) {
  std::mt19937 random(3);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

// Uses the writer library because a name such as ".." or "a/b" cannot be given to a real folder
// for packing. The archive holds one file, folderName/escape.txt.
void WriteArchiveWithFolder(const std::string& path, const std::string& folderName) {
  PackNode file;
  file.name = "escape.txt";
  file.content = {'x'};
  PackNode folder;
  folder.name = folderName;
  folder.directory = true;
  // The braces copy the node, so each node must be complete before it is put into its parent.
  folder.children = {file};
  PackNode root;
  root.directory = true;
  root.children = {folder};
  PackOptions unencrypted;
  unencrypted.encrypt = false;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(BuildArchive(root, unencrypted, bytes, error)) << error;
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

TEST(MasrTool, PackListUnpackRoundTrip) {
  ScratchFolder scratch;
  std::string story;
  for (int i = 0; i < 100; ++i) story += "the ball bounces " + std::to_string(i % 3) + "\r\n";
  const std::string so = "\x83\x5c";  // its second byte is "\"
  WriteFile(scratch.File("src/story.txt"), story);
  WriteFile(scratch.File("src/noise.bin"), Noise(4000));
  WriteFile(scratch.File("src/empty.dat"), "");
  // Bytes 83 5C are one Shift-JIS character, so neither 5C may be taken for a path separator;
  // otherwise this name would fall apart into folders.
  WriteFile(scratch.File("src/Image/Game/" + so + so + ".png"), story + "picture");
  WriteFile(scratch.File("src/Image/abcd"), "four");
  fs::create_directories(scratch.path + "/src/Image/nothing");

  for (const std::string version : {"3", "2", "1", "0"}) {
    SCOPED_TRACE("version " + version);
    const std::string archive = scratch.File("v" + version + ".masr");
    const std::string out = scratch.path + "/out" + version;
    ASSERT_EQ(RunMasr({"pack", "--version", version, scratch.path + "/src", archive}, scratch.path).exitCode, 0);
    const ProgramRun list = RunMasr({"list", archive}, scratch.path);
    ASSERT_EQ(list.exitCode, 0) << list.errors;
    // Comparing text works because each version is a single digit: "3" and "2" pass, "1" and "0"
    // do not.
    const bool compresses = version >= "2";
    // "plain " carries a trailing space to match the width of "packed", so the names line up in
    // one column.
    EXPECT_NE(list.output.find(std::string(compresses ? "packed" : "plain ") + " story.txt"), std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("plain  noise.bin"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("Image/nothing/"), std::string::npos);
    const ProgramRun unpack = RunMasr({"unpack", archive, out}, scratch.path);
    ASSERT_EQ(unpack.exitCode, 0) << unpack.errors;
    // Equality also catches surplus files, a lost empty folder and changed line ends.
    EXPECT_EQ(Tree(out), Tree(scratch.path + "/src"));
  }

  // A different key, and no key at all, read back only as written.
  const std::string keyed = scratch.File("keyed.masr"), open = scratch.File("open.masr");
  ASSERT_EQ(RunMasr({"pack", "--key", "Other", scratch.path + "/src", keyed}, scratch.path).exitCode, 0);
  ASSERT_EQ(RunMasr({"pack", "--no-key", scratch.path + "/src", open}, scratch.path).exitCode, 0);
  // Without --key the archive must not open, which shows that "Other" really took part in the
  // packing.
  EXPECT_NE(RunMasr({"list", keyed}, scratch.path).exitCode, 0);
  EXPECT_EQ(RunMasr({"list", "--key", "Other", keyed}, scratch.path).exitCode, 0);
  // An unencrypted archive opens whatever key is given.
  EXPECT_EQ(RunMasr({"list", "--key", "Whatever", open}, scratch.path).exitCode, 0);
}

TEST(MasrTool, DamagedArchivesFailWithAMessage) {
  ScratchFolder scratch;
  std::string story;
  for (int i = 0; i < 100; ++i) story += "line " + std::to_string(i % 4) + "\n";
  WriteFile(scratch.File("src/story.txt"), story);
  const std::string good = scratch.File("good.masr");
  ASSERT_EQ(RunMasr({"pack", "--no-key", scratch.path + "/src", good}, scratch.path).exitCode, 0);
  const std::string bytes = ReadFile(good);

  std::string badBlock = bytes;
  // The exclusive or changes the byte whatever its value was. Packing with --no-key above lets
  // offset 32 address the format's own bytes instead of encrypted ones.
  badBlock[24 + 8] ^= 0x5A;  // the key code of the only file's compressed block
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"cut short", bytes.substr(0, bytes.size() - 3)},
      {"not an archive", Noise(300)},
      {"empty", ""},
      {"damaged block", badBlock},
  };
  for (const auto& c : cases) {
    const std::string path = scratch.File(std::string("bad-") + c.what);
    WriteFile(path, c.content);
    const ProgramRun unpack = RunMasr({"unpack", path, scratch.path + "/out"}, scratch.path);
    EXPECT_EQ(unpack.exitCode, 1) << c.what;
    EXPECT_NE(unpack.errors.find("masr: " + path + ": "), std::string::npos) << c.what << unpack.errors;
    // The conversion to std::string compares the text, not the pointers. The damaged block lies in
    // a file's data, so no result is demanded of list for it.
    if (std::string(c.what) != "damaged block") {
      EXPECT_EQ(RunMasr({"list", path}, scratch.path).exitCode, 1) << c.what;
    }
  }
  EXPECT_EQ(RunMasr({"list", scratch.File("missing.masr")}, scratch.path).exitCode, 1);
  EXPECT_EQ(RunMasr({"pack", scratch.File("no-folder"), scratch.File("x.masr")}, scratch.path).exitCode, 1);
  // A backslash is an ordinary character in a POSIX file name, but pack must refuse it and name
  // the file.
  WriteFile(scratch.File("odd/a\\b.txt"), "a name with a separator of another system");
  const ProgramRun odd = RunMasr({"pack", scratch.path + "/odd", scratch.File("odd.masr")}, scratch.path);
  EXPECT_EQ(odd.exitCode, 1);
  EXPECT_NE(odd.errors.find("a\\b.txt"), std::string::npos) << odd.errors;
  // None of the named paths exists, so status 2 instead of 1 shows that the arguments are judged
  // before any file is opened.
  for (const std::vector<std::string>& usage :
       {std::vector<std::string>{}, {"pack", "only-one"}, {"shrink", "a", "b"}, {"pack", "--version", "4", "a", "b"}}) {
    EXPECT_EQ(RunMasr(usage, scratch.path).exitCode, 2);
  }
}

TEST(MasrTool, UnpackNeverWritesOutsideItsFolder) {
  for (const std::string name : {"..", ".", "/tmp", "C:", "c:evil", "a\\b", "a/b"}) {
    // A new folder for each name keeps one round's files from being blamed on the next.
    ScratchFolder scratch;
    const std::string archive = scratch.File("evil.masr");
    WriteArchiveWithFolder(archive, name);
    // The target lies two levels down, so a file escaping through ".." would land in out, where
    // the walk below still finds it.
    const ProgramRun run = RunMasr({"unpack", archive, scratch.path + "/out/deeper"}, scratch.path);
    EXPECT_EQ(run.exitCode, 1) << name;
    EXPECT_NE(run.errors.find("refusing"), std::string::npos) << name << run.errors;
    for (const auto& [path, content] : Tree(scratch.path)) {
      EXPECT_EQ(path.find("escape.txt"), std::string::npos) << name << " wrote " << path;
    }
  }

  // Links already in the target folder are not followed.
  ScratchFolder scratch;
  WriteFile(scratch.File("src/linked/escape.txt"), "new");
  WriteFile(scratch.File("src/file.txt"), "new");
  const std::string archive = scratch.File("fine.masr");
  ASSERT_EQ(RunMasr({"pack", scratch.path + "/src", archive}, scratch.path).exitCode, 0);
  WriteFile(scratch.File("outside/file.txt"), "old");
  fs::create_directories(scratch.path + "/out");
  // If unpack followed this link, linked/escape.txt would appear in the outside folder.
  fs::create_directory_symlink(scratch.path + "/outside", scratch.path + "/out/linked");
  EXPECT_EQ(RunMasr({"unpack", archive, scratch.path + "/out"}, scratch.path).exitCode, 1);
  // Removes the link itself, not the folder it points to, leaving the link made next as the only
  // obstacle.
  fs::remove(scratch.path + "/out/linked");
  // The first run may or may not have written file.txt before it stopped; remove accepts both, and
  // the name must be free for the new link.
  fs::remove(scratch.path + "/out/file.txt");
  fs::create_symlink(scratch.path + "/outside/file.txt", scratch.path + "/out/file.txt");
  EXPECT_EQ(RunMasr({"unpack", archive, scratch.path + "/out"}, scratch.path).exitCode, 1);
  // One comparison covers both runs: no escape.txt was added, and file.txt still reads "old".
  EXPECT_EQ(Tree(scratch.path + "/outside"), (std::map<std::string, std::string>{{"file.txt", "old"}}));
}
