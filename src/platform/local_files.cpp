#include "platform/local_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/browser_page.h"

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every symbolic link of its last component followed, so that a save kept through a
// link replaces the file the link names. Empty when the links go round in circles.
std::string FollowLinks(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    char link[4096];
    const ssize_t length = readlink(target.c_str(), link, sizeof link - 1);
    if (length <= 0) return target;
    const std::string named(link, static_cast<size_t>(length));
    target = named[0] == '/' ? named : FolderOf(target) + "/" + named;
  }
  return "";
}

bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LocalFileStatus ReadLocalFile(const std::string& path, std::vector<unsigned char>& bytes, size_t maxBytes,
                              std::string& reason) {
  bytes.clear();
  reason.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return LocalFileStatus::kMissing;
    reason = ErrorText(errno);
    return LocalFileStatus::kUnreadable;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    reason = ErrorText(errno);
  } else if (S_ISDIR(info.st_mode)) {
    reason = "it is a folder";
  } else if (!S_ISREG(info.st_mode)) {
    reason = "it is not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Read one byte more than allowed, so that a file that grew since fstat is caught too.
    unsigned char chunk[65536];
    while (reason.empty()) {
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) reason = ErrorText(errno);
      if (n <= 0) break;
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (bytes.size() > maxBytes) reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
    }
  }
  close(fd);
  if (reason.empty()) return LocalFileStatus::kRead;
  bytes.clear();
  return LocalFileStatus::kUnreadable;
}

bool ReplaceLocalFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason) {
  reason.clear();
  const std::string target = FollowLinks(path);
  if (target.empty()) {
    reason = ErrorText(ELOOP);
    return false;
  }
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    reason = S_ISDIR(old.st_mode) ? "it is a folder" : "it is not a regular file";
    return false;
  }
  // A name of this call's own (made with O_EXCL, so never a link planted in its place): another
  // copy of the game saving at the same moment uses another.
  std::string temporary = target + ".new-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = ErrorText(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (ok && !exists) {
    // A new file gets the usual permissions (mkostemp makes it private). A page has no real umask
    // (the browser runtime reports everything masked), and a file kept with no permission bits
    // could be neither read nor written after the page is opened again.
    mode_t mask = 022;
    if (!kInBrowser) {
      mask = umask(0);
      umask(mask);
    }
    ok = fchmod(fd, 0666 & ~mask) == 0;
  }
  ok = ok && (!exists || fchmod(fd, old.st_mode & 07777) == 0);
  ok = ok && fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    reason = ErrorText(error);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  KeepFilesInPage();
  return true;
}

bool IsSafeOutputPath(const std::string& path, const std::vector<std::string>& kept, std::string& reason) {
  reason.clear();
  if (path.empty()) {
    reason = "an empty path";
    return false;
  }
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) reason = "it is a folder";
  else if (exists && !S_ISREG(info.st_mode)) reason = "it is not a regular file (a pipe or a device)";
  if (!reason.empty()) return false;
  std::error_code error;
  const std::filesystem::path spelled = std::filesystem::weakly_canonical(path, error);
  for (const std::string& keptPath : kept) {
    struct stat keptInfo {};
    bool same = false;
    if (exists && stat(keptPath.c_str(), &keptInfo) == 0) {
      same = keptInfo.st_dev == info.st_dev && keptInfo.st_ino == info.st_ino;
    } else {
      std::error_code keptError;
      const std::filesystem::path keptSpelled = std::filesystem::weakly_canonical(keptPath, keptError);
      same = !error && !keptError && keptSpelled == spelled;
    }
    if (same) {
      reason = "it is the game's own " + keptPath;
      return false;
    }
  }
  return true;
}

bool WriteLocalFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason) {
  reason.clear();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    reason = ErrorText(errno);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    reason = "it is not a regular file";
    return false;
  }
  bool ok = ftruncate(fd, 0) == 0 && WriteAll(fd, bytes);
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) reason = ErrorText(error);
  return ok;
}

std::string WriteNewLocalFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason) {
  reason.clear();
  for (int number = 1; number < 1000; ++number) {
    const std::string name = number == 1 ? path : path + "-" + std::to_string(number);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      reason = ErrorText(errno);
      return "";
    }
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (ok) return name;
    unlink(name.c_str());
    reason = ErrorText(error);
    return "";
  }
  reason = "999 copies are there already";
  return "";
}
