#pragma once
#include <string>

// One running game per user: an advisory lock on a file, released by the system when the process
// ends, so a crashed game never blocks the next start. SUZUKUMO_LOCK_FILE overrides the path.

// What AcquireInstanceLock gives when it cannot take the lock (a descriptor is >= 0).
constexpr int kInstanceLockHeld = -1;      // another running copy holds it
constexpr int kInstanceLockUnusable = -2;  // the lock's folder or file cannot be used

// The lock file: in $XDG_RUNTIME_DIR when that is a folder of this user's, else in a folder of this
// user's only below the system's temporary folder (made when missing). Empty with the reason when
// neither can be used.
std::string DefaultInstanceLockPath(std::string& problem);
// A descriptor >= 0 holding the lock, kInstanceLockHeld, or kInstanceLockUnusable with the reason
// (an empty path, a folder that is missing or read-only, a link, a file that is not ours).
int AcquireInstanceLock(const std::string& path, std::string& problem);
void ReleaseInstanceLock(int descriptor);
