/*
 * Checks reading below the data root through temporary folders: how backslash paths resolve, how
 * text is cut into lines, how many handles may be open and what counts as a game folder. The
 * reading tests write bytes into a scratch folder, point the data root at it and work with the
 * integer handles of OpenFile. Root and handles are shared by the whole process, so those tests
 * close what they opened and set the root back to "" at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/test_support.h"

namespace {

// Stops at the first negative result, so empty lines are kept. The size covers the terminating
// zero too, and the handle stays open for the caller to close.
std::vector<std::string> ReadAllLines(int handle, int size) {
  std::vector<std::string> lines;
  std::vector<char> buffer(static_cast<size_t>(size));
  while (ReadLine(buffer.data(), size, handle) >= 0) lines.emplace_back(buffer.data());
  return lines;
}

}  // namespace

TEST(Files, BackslashPathsResolveBelowTheDataRoot) {
  ScratchFolder folder;
  WriteFile(folder.File("dat/txt/a.txt"), "x");
  SetDataRoot(folder.path);
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(ReadDataFile("dat\\txt\\a.txt", bytes));
  EXPECT_EQ(bytes.size(), 1u);
  EXPECT_FALSE(ReadDataFile("dat\\txt\\missing.txt", bytes));
  // The vector still held the byte of the first read, so a failed read has to clear it.
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(OpenFile("dat\\txt\\missing.txt"), 0);
  SetDataRoot("");
}

TEST(Files, ReadLineStripsLineEndsAndKeepsShiftJisWhole) {
  ScratchFolder folder;
  // "あい" in Shift-JIS is 82 A0 82 A2; the second byte 0x5C of "ソ" (83 5C) looks like a backslash.
  const std::string sjis = "\x82\xa0\x82\xa2";
  const std::string so = "\x83\x5c";
  WriteFile(folder.File("dat/t.txt"), sjis + "\r\n\r\nplain\n" + so + so + so + "\r\nlast");
  SetDataRoot(folder.path);
  const int handle = OpenFile("dat\\t.txt");
  ASSERT_GT(handle, 0);
  EXPECT_EQ(ReadAllLines(handle, 128), (std::vector<std::string>{sjis, "", "plain", so + so + so, "last"}));
  // The end is reported while the handle is still open, and a further read gives -1, not an empty
  // line.
  EXPECT_EQ(IsEndOfFile(handle), 1);
  char buffer[8];
  EXPECT_EQ(ReadLine(buffer, 8, handle), -1);
  CloseFile(handle);
  SetDataRoot("");
}

// The 12 bytes before the line end come back as two lines of 6. The line end after the second
// piece must not add an empty line before "next".
TEST(Files, OverLongLinesContinueAsTheNextLineWithoutSplittingACharacter) {
  ScratchFolder folder;
  const std::string kanji = "\x88\x9f";  // one two-byte character
  // 6 single bytes and 3 two-byte characters, read through an 8-byte buffer (7 bytes + 0).
  WriteFile(folder.File("dat/long.txt"), "abcdef" + kanji + kanji + kanji + "\r\nnext\r\n");
  SetDataRoot(folder.path);
  const int handle = OpenFile("dat\\long.txt");
  ASSERT_GT(handle, 0);
  // The 7th byte would be the first half of a character: it waits for the next read.
  EXPECT_EQ(ReadAllLines(handle, 8), (std::vector<std::string>{"abcdef", kanji + kanji + kanji, "next"}));
  CloseFile(handle);
  SetDataRoot("");
}

TEST(Files, HandlesAreLimitedAndInvalidOnesAreHarmless) {
  ScratchFolder folder;
  WriteFile(folder.File("dat/a.txt"), "line\r\n");
  SetDataRoot(folder.path);
  std::vector<int> handles;
  for (int i = 0; i < 512; ++i) handles.push_back(OpenFile("dat\\a.txt"));
  for (int handle : handles) EXPECT_GT(handle, 0);
  // With 512 files open the next open fails with 0, and closing one makes its number available
  // again.
  EXPECT_EQ(OpenFile("dat\\a.txt"), 0);
  CloseFile(handles[7]);
  EXPECT_EQ(OpenFile("dat\\a.txt"), handles[7]);
  for (int handle : handles) CloseFile(handle);
  char buffer[16];
  // 0 is what a failed open returns, 513 is one more than can be open, and handles[3] was valid
  // until the loop above closed it.
  for (int bad : {0, -1, 513, handles[3]}) {
    EXPECT_EQ(ReadLine(buffer, sizeof buffer, bad), -1);
    EXPECT_EQ(IsEndOfFile(bad), 1);
    EXPECT_EQ(CloseFile(bad), -1);
  }
  SetDataRoot("");
}

TEST(Files, AGameFolderHoldsItsDataAsAFolderOrPacked) {
  ScratchFolder folder;
  SetArchiveExtension("masr");
  struct Case {
    const char* name;
    void (*make)(const std::string& base);
    bool gameFolder;
  } cases[] = {
      {"empty", [](const std::string&) {}, false},
      {"dat folder", [](const std::string& base) { std::filesystem::create_directories(base + "/dat"); }, true},
      {"dat archive", [](const std::string& base) { WriteFile(base + "/dat.masr", "x"); }, true},
      {"a file named dat", [](const std::string& base) { WriteFile(base + "/dat", "x"); }, false},
      {"a folder named like the archive",
       [](const std::string& base) { std::filesystem::create_directories(base + "/dat.masr"); }, false},
  };
  // Each case gets a subfolder of its own, so what one creates cannot decide the result of
  // another.
  for (const Case& c : cases) {
    const std::string base = folder.path + "/" + c.name;
    std::filesystem::create_directories(base);
    c.make(base);
    EXPECT_EQ(IsGameFolder(base), c.gameFolder) << c.name;
  }
}
