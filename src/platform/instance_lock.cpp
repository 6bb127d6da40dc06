#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

std::string DefaultInstanceLockPath() {
  if (const char* overridden = std::getenv("SUZUKUMO_LOCK_FILE"); overridden && *overridden) return overridden;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    return std::string(runtime) + "/suzukumo.lock";
  }
  return "/tmp/suzukumo-" + std::to_string(getuid()) + ".lock";
}

int AcquireInstanceLock(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return -1;
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

void ReleaseInstanceLock(int descriptor) {
  if (descriptor < 0) return;
  flock(descriptor, LOCK_UN);
  close(descriptor);
}
