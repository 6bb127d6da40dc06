// Data files read through the game's file layer with archives on: which archive stands for a path,
// what happens to files missing from it, the remembered archive, the extension and key settings,
// and the table of open archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive_lookup.h"
#include "platform/archive_table.h"
#include "platform/files.h"
#include "support/archive_fixture.h"
#include "support/test_support.h"

namespace {

class ArchiveLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataRoot(folder.path);
    SetUseArchives(1);
    SetArchiveExtension("masr");
    SetArchiveKey("Pebble");
  }
  void TearDown() override { ResetFileLayer(); }
  static std::string Read(const char* path) { return ReadThroughFileLayer(path); }
  ScratchFolder folder;
};

}  // namespace

TEST_F(ArchiveLookupTest, TheShortestFolderWithAnArchiveWins) {
  WriteArchive(folder.File("dat.masr"), {{"Image/a.txt", "outer"}});
  WriteArchive(folder.File("dat/Image.masr"), {{"a.txt", "inner"}});
  WriteFile(folder.File("dat/Image/a.txt"), "plain");
  EXPECT_EQ(Read("dat\\Image\\a.txt"), "outer");
  EXPECT_EQ(Read("dat\\Image\\..\\Image\\.\\a.txt"), "outer");
  SetUseArchives(0);
  EXPECT_EQ(Read("dat\\Image\\a.txt"), "plain");
}

TEST_F(ArchiveLookupTest, AFileMissingFromItsArchiveIsNotFoundEvenAsAPlainFile) {
  WriteArchive(folder.File("dat/Image.masr"), {{"a.txt", "in the archive"}});
  WriteFile(folder.File("dat/Image/b.txt"), "plain b");
  WriteFile(folder.File("dat/txt/c.txt"), "plain c");
  EXPECT_EQ(Read("dat\\Image\\a.txt"), "in the archive");
  EXPECT_EQ(Read("dat\\Image\\b.txt"), "<none>");
  EXPECT_EQ(OpenFile("dat\\Image\\b.txt"), 0);
  EXPECT_EQ(Read("dat\\txt\\c.txt"), "plain c");  // no archive stands for dat/txt
  // The file name itself is never taken for an archive.
  WriteArchive(folder.File("dat/txt/c.txt.masr"), {{"x", "x"}});
  EXPECT_EQ(Read("dat\\txt\\c.txt"), "plain c");
  SetUseArchives(0);
  EXPECT_EQ(Read("dat\\Image\\b.txt"), "plain b");
  EXPECT_EQ(Read("dat\\Image\\a.txt"), "<none>");
}

TEST_F(ArchiveLookupTest, ThePrefixOfTheLastArchiveIsRemembered) {
  WriteArchive(folder.File("dat/Image.masr"), {{"a.txt", "inner a"}, {"b.txt", "inner b"}});
  EXPECT_EQ(Read("dat\\Image\\a.txt"), "inner a");
  // An archive for a shorter prefix appears: paths below the remembered folder still go straight
  // to the archive used last, other paths are searched from the start and find the new one.
  WriteArchive(folder.File("dat.masr"), {{"Image/b.txt", "outer b"}, {"txt/c.txt", "outer c"}});
  EXPECT_EQ(Read("dat\\Image\\b.txt"), "inner b");
  EXPECT_EQ(Read("dat\\txt\\c.txt"), "outer c");
  EXPECT_EQ(Read("dat\\Image\\b.txt"), "outer b");  // dat.masr is the one remembered now
}

TEST_F(ArchiveLookupTest, FoldersAboveTheDataRootAreNeverArchives) {
  WriteArchive(folder.File("game.masr"), {{"dat/a.txt", "planted"}});
  WriteArchive(folder.File("game/dat/Image.masr"), {{"a.txt", "inner"}});
  WriteFile(folder.File("game/dat/a.txt"), "plain");
  WriteFile(folder.File("game/dat/Image/a.txt"), "plain image");
  for (const std::string root : {"/game", "/game/", "/game/../game/."}) {
    SetDataRoot(folder.path + root);
    EXPECT_EQ(Read("dat\\a.txt"), "plain") << root;
    EXPECT_EQ(Read("dat\\Image\\a.txt"), "inner") << root;
  }
  // The archive remembered last stands for the data root itself now: it is not used either.
  SetDataRoot(folder.path + "/game/dat/Image");
  EXPECT_EQ(Read("a.txt"), "plain image");
}

TEST_F(ArchiveLookupTest, ExtensionAndKeySettings) {
  WriteArchive(folder.File("dat/Image.pak"), {{"a.txt", "pak"}});
  WriteArchive(folder.File("dat/Image.DXA"), {{"a.txt", "fallback"}});
  WriteArchive(folder.File("dat/Image.masr"), {{"a.txt", "masr"}});
  const struct {
    std::string extension;
    const char* expected;
  } extensions[] = {{"pak", "pak"},
                    {"", "fallback"},
                    {std::string(64, 'x'), "fallback"},
                    {"../Image.pak", "fallback"},
                    {"masr", "masr"}};
  for (const auto& c : extensions) {
    SetArchiveExtension(c.extension.c_str());
    EXPECT_EQ(Read("dat\\Image\\a.txt"), c.expected) << c.extension;
  }
  SetArchiveExtension(nullptr);
  EXPECT_EQ(Read("dat\\Image\\a.txt"), "fallback");

  SetArchiveExtension("masr");
  WriteArchive(folder.File("dat/Keyed.masr"), {{"k.txt", "keyed"}}, "Pebble");
  WriteArchive(folder.File("dat/Default.masr"), {{"d.txt", "default key"}}, "");
  const struct {
    const char* key;
    const char* keyed;
    const char* byDefault;
  } keys[] = {{"Pebble", "keyed", "<none>"},
              {"PebblePebbleXYZ", "keyed", "<none>"},  // only twelve characters count
              {"Other", "<none>", "<none>"},
              {"", "<none>", "default key"},
              {nullptr, "<none>", "default key"}};
  for (const auto& c : keys) {
    SetArchiveKey(c.key);
    EXPECT_EQ(Read("dat\\Keyed\\k.txt"), c.keyed) << (c.key ? c.key : "null");
    EXPECT_EQ(Read("dat\\Default\\d.txt"), c.byDefault) << (c.key ? c.key : "null");
  }
}

TEST_F(ArchiveLookupTest, ScriptsReadLineByLineFromAnArchive) {
  const std::string sjis = "\x82\xa0\x82\xa2";
  WriteArchive(folder.File("dat/txt.masr"), {{"talk/" + sjis + ".txt", sjis + "\r\nsecond\r\n"}});
  const int handle = OpenFile(("dat\\txt\\talk\\" + sjis + ".txt").c_str());
  ASSERT_GT(handle, 0);
  char line[64];
  ASSERT_EQ(ReadLine(line, sizeof line, handle), 4);
  EXPECT_EQ(std::string(line), sjis);
  ASSERT_EQ(ReadLine(line, sizeof line, handle), 6);
  EXPECT_EQ(ReadLine(line, sizeof line, handle), -1);
  EXPECT_EQ(IsEndOfFile(handle), 1);
  EXPECT_EQ(CloseFile(handle), 0);
}

TEST_F(ArchiveLookupTest, AFullTableClosesArchivesNoFileHoldsAnyMore) {
  constexpr int kArchives = kMaxOpenArchives + 1;
  for (int i = 0; i < kArchives; ++i) {
    WriteArchive(folder.File("dat/a" + std::to_string(i) + ".masr"), {{"f.txt", std::to_string(i)}});
  }
  auto path = [](int i) { return "dat\\a" + std::to_string(i) + "\\f.txt"; };
  std::vector<int> handles;
  for (int i = 0; i < kMaxOpenArchives; ++i) handles.push_back(OpenFile(path(i).c_str()));
  for (const int handle : handles) ASSERT_GT(handle, 0);
  EXPECT_EQ(OpenArchiveCount(), kMaxOpenArchives);
  // Every slot holds an archive with an open file in it: the next archive cannot be opened.
  EXPECT_EQ(Read(path(kMaxOpenArchives).c_str()), "<none>");
  CloseFile(handles[100]);
  EXPECT_EQ(Read(path(kMaxOpenArchives).c_str()), std::to_string(kMaxOpenArchives));
  EXPECT_EQ(Read(path(5).c_str()), "5");  // still open, found again by its path
  for (const int handle : handles) CloseFile(handle);

  // Without open files, any number of archives can be read one after another.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kArchives; ++i) ASSERT_EQ(Read(path(i).c_str()), std::to_string(i));
  }
  EXPECT_LE(OpenArchiveCount(), kMaxOpenArchives);
}
