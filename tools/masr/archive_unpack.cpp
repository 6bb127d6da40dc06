#include "masr/archive_unpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/archive_format.h"

namespace {

// A folder that is there already must be a real folder, not a link to somewhere else.
bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) == 0) return true;
  struct stat info {};
  return errno == EEXIST && lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  return close(descriptor) == 0 && done == bytes.size();
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  const auto first = static_cast<uint8_t>(name[0]);
  if (name.size() >= 2 && name[1] == ':' && ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
    return false;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    if (c == '/' || c == '\\' || c == 0) return false;
    if (IsArchiveShiftJisLead(c)) ++i;  // its second byte may be 0x5C
  }
  return true;
}

bool UnpackArchive(const Archive& archive, const std::string& folder, std::string& error) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);  // the folder the user named, with its parents
  if (!std::filesystem::is_directory(folder, ignored)) {
    error = "cannot make the folder " + folder;
    return false;
  }
  bool ok = true;
  // Directories come before their contents, and every name is checked before it is used, so each
  // path below is made of checked names only.
  ForEachArchiveEntry(archive, [&](const std::string& path, const ArchiveEntryInfo& info) {
    if (!ok) return;
    if (!IsSafeEntryName(info.name)) {
      error = "refusing the stored name \"" + info.name + "\" in " + path;
      ok = false;
      return;
    }
    const std::string target = folder + "/" + path;
    if (info.directory) {
      ok = MakeFolder(target);
      if (!ok) error = "cannot make the folder " + target;
      return;
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadArchiveFile(archive, info.entry, bytes, reason)) {
      error = path + ": " + reason;
      ok = false;
      return;
    }
    ok = WriteNewFile(target, bytes);
    if (!ok) error = "cannot write " + target;
  });
  return ok;
}
