// Where an installed game keeps its save and settings: the user's data folder, made on first start.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/save_folder.h"
#include "shell/config.h"
#include "shell/save_data.h"
#include "support/test_support.h"

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedVariable {
 public:
  // Copies the old value before changing anything, because the pointer from getenv may not survive
  // setenv or unsetenv. A variable that was not set leaves old_ without a value, which keeps
  // "unset" apart from "set to an empty string".
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back exactly what the constructor found: a variable that did not exist is removed again,
  // not left behind as an empty one.
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of its own scope.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used below
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// Home folder from the password database, or "" when there is no entry. Returning a std::string
// copies the text out of storage that a later getpwuid call may overwrite.
std::string PasswordHome() {
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

TEST(SaveFolder, TheUserFolderFollowsXdgDataHomeThenHome) {
  // Worked out at run time because the last two cases depend on the account running the test.
  const std::string fromPasswords = PasswordHome() + "/.local/share/suzukumo";
  struct Case {
    std::optional<std::string> dataHome, home;
    std::string expected;
  } cases[] = {
      {"/x/data", "/home/u", "/x/data/suzukumo"},
      {"/x/data//", "/home/u", "/x/data/suzukumo"},
      {std::nullopt, "/home/u", "/home/u/.local/share/suzukumo"},
      {"", "/home/u/", "/home/u/.local/share/suzukumo"},
      // A relative XDG_DATA_HOME is not a base folder; a relative HOME is no home either.
      {"relative/data", "/home/u", "/home/u/.local/share/suzukumo"},
      {std::nullopt, std::nullopt, fromPasswords},
      {std::nullopt, "relative", fromPasswords},
  };
  for (const Case& c : cases) {
    // Both guards end with each pass, so no case sees the variables of the one before.
    ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserSaveFolder(), c.expected) << c.dataHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

TEST(SaveFolder, MakingItMakesThePrivateParentsAndRefusesAFileInTheWay) {
  ScratchFolder folder;
  const std::string nested = folder.path + "/a/b/suzukumo";
  std::string reason;
  ASSERT_TRUE(MakeSaveFolder(nested, reason)) << reason;
  for (const std::string& made : {folder.path + "/a", nested}) {
    struct stat info {};
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    // Masks the group and other bits: 0700 leaves 0, while 0755 would leave 055 and fail.
    EXPECT_EQ(info.st_mode & 0077, 0u) << made;  // nobody else may read or enter it
  }
  EXPECT_TRUE(MakeSaveFolder(nested, reason)) << "a folder already there is fine: " << reason;

  WriteFile(folder.File("file"), "x");
  EXPECT_FALSE(MakeSaveFolder(folder.path + "/file", reason));
  EXPECT_EQ(reason, "it is not a folder");
  // Here the file stands where a parent folder is needed, and the reason has to name the path
  // asked for.
  EXPECT_FALSE(MakeSaveFolder(folder.path + "/file/suzukumo", reason));
  EXPECT_NE(reason.find(folder.path + "/file/suzukumo"), std::string::npos) << reason;
}

TEST(SaveFolder, TheSaveAndTheSettingsAreReadAndWrittenThere) {
  // Two separate folders, so that a file written relative to the working directory would show up
  // in the wrong one.
  ScratchFolder working, saves;
  char previous[4096] = {};
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(working.path.c_str()), 0);
  SetSaveFolder(saves.path);
  EXPECT_EQ(SaveFilePath("config.dat"), saves.path + "/config.dat");

  // The save folder starts empty, so these loads must create both files themselves.
  LoadSaveData();
  LoadConfig();
  EXPECT_EQ(ReadFile(saves.path + "/SaveData.dat").size(), static_cast<size_t>(kSaveFileSize));
  EXPECT_FALSE(ReadFile(saves.path + "/config.dat").empty());
  // A damaged save is kept beside it, in the same folder.
  WriteFile(saves.path + "/SaveData.dat", "short");
  // Five bytes are not kSaveFileSize, so the load moves them aside and writes a full-sized save in
  // their place.
  LoadSaveData();
  EXPECT_EQ(ReadFile(saves.path + "/SaveData.dat.damaged"), "short");
  EXPECT_EQ(ReadFile(saves.path + "/SaveData.dat").size(), static_cast<size_t>(kSaveFileSize));
  EXPECT_TRUE(std::filesystem::is_empty(working.path)) << "nothing is written to the working directory";

  // The save folder is process-wide and outlives this test; once cleared, paths are bare names
  // relative to the working directory again.
  SetSaveFolder("");
  EXPECT_EQ(SaveFilePath("config.dat"), "config.dat");
  ASSERT_EQ(chdir(previous), 0);
}
