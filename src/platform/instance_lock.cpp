/*
 * Picks a per-user path for the lock file and holds an flock on it while the game runs.
 * DefaultInstanceLockPath chooses the path, AcquireInstanceLock opens and locks it, and the
 * descriptor it returns must stay open until ReleaseInstanceLock. The lock counts, not the file's
 * existence, so a file left behind doesn't block a start.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A folder that only this user can write: no link, ours, no write bits for the group or others.
bool IsPrivateFolder(const std::string& folder, std::string& problem) {
  // lstat doesn't follow a link, so a link to a folder fails the folder test below. The problem
  // text must be empty on entry, since the result is read from it.
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    problem = folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) problem = folder + " is not a folder";
  else if (info.st_uid != getuid()) problem = folder + " belongs to another user";
  else if ((info.st_mode & 022) != 0) problem = folder + " may be written by other users";
  return problem.empty();
}

}  // namespace

std::string DefaultInstanceLockPath(std::string& problem) {
  problem.clear();
  if (const char* overridden = std::getenv("SUZUKUMO_LOCK_FILE"); overridden && *overridden) return overridden;
  // A runtime folder left over from another session (after su, in some containers) is passed by.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    // Kept apart from the caller's problem, which would otherwise make the check of the fallback
    // folder fail.
    std::string ignored;
    if (IsPrivateFolder(runtime, ignored)) return std::string(runtime) + "/suzukumo.lock";
  }
  const std::string folder = "/tmp/suzukumo-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = folder + ": " + std::strerror(errno);
    return "";
  }
  if (!IsPrivateFolder(folder, problem)) return "";
  return folder + "/suzukumo.lock";
}

int AcquireInstanceLock(const std::string& path, std::string& problem) {
  problem.clear();
  if (path.empty()) {
    problem = "no lock file";
    return kInstanceLockUnusable;
  }
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (descriptor < 0) {
    problem = path + ": " + std::strerror(errno);
    return kInstanceLockUnusable;
  }
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = path + " is not a regular file";
    close(descriptor);
    return kInstanceLockUnusable;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    const int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK) return kInstanceLockHeld;
    problem = path + ": " + std::strerror(error);
    return kInstanceLockUnusable;
  }
  return descriptor;
}

void ReleaseInstanceLock(int descriptor) {
  if (descriptor < 0) return;
  // The file itself stays in place for the next start.
  flock(descriptor, LOCK_UN);
  close(descriptor);
}
