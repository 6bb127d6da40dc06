/*
 * Decides where saved files go and prepares folders for them. SaveFilePath puts names under the
 * folder given to SetSaveFolder; the functions that find or make a folder do not set it, so the
 * caller has to. Failures come back as an empty string or false, with a reason where the function
 * takes one.
 */
#include "platform/save_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string saveFolder;

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return home;
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && IsAbsolute(entry->pw_dir)) return entry->pw_dir;
  return "";
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void SetSaveFolder(const std::string& folder) { saveFolder = folder; }

std::string SaveFilePath(const std::string& name) {
  if (saveFolder.empty()) return name;
  return saveFolder.back() == '/' ? saveFolder + name : saveFolder + "/" + name;
}

std::string UserSaveFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(dataHome)) return WithoutTrailingSlashes(dataHome) + "/suzukumo";
  const std::string home = HomeFolder();
  if (home.empty()) return "";
  return WithoutTrailingSlashes(home) + "/.local/share/suzukumo";
}

bool MakeSaveFolder(const std::string& folder, std::string& reason) {
  reason.clear();
  // Each folder of the path in turn, from the top; those already there are left as they are.
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    // For /a/b this makes /a and then /a/b: at the last part end is npos and substr takes the
    // whole path. Searching from 1 skips the leading slash.
    const std::string part = folder.substr(0, end);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = part + ": " + std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  // mkdir also gives EEXIST for a plain file, so what is there has to be checked.
  if (!S_ISDIR(info.st_mode)) {
    reason = "it is not a folder";
    return false;
  }
  return true;
}

namespace {

std::string folderToRemove;

void RemoveTemporaryFolder() {
  std::error_code ignored;
  if (!folderToRemove.empty()) std::filesystem::remove_all(folderToRemove, ignored);
}

}  // namespace

void RemoveAtExit(const std::string& temporaryFolder) {
  // One registration serves later calls too, which just replace the path to remove.
  if (folderToRemove.empty()) std::atexit(RemoveTemporaryFolder);
  folderToRemove = temporaryFolder;
}

std::string MakeTemporarySaveFolder(std::string& reason) {
  reason.clear();
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = (IsAbsolute(temporary) ? WithoutTrailingSlashes(temporary) : std::string("/tmp")) +
                        "/suzukumo-save-XXXXXX";
  // mkdtemp overwrites the six X in place, so pattern has to be writable and afterwards holds the
  // new path.
  if (mkdtemp(pattern.data()) == nullptr) {
    reason = std::strerror(errno);
    return "";
  }
  return pattern;
}
