#pragma once
#include <string>

// One running game per user: an advisory lock on a file, released by the system when the process
// ends, so a crashed game never blocks the next start. SUZUKUMO_LOCK_FILE overrides the path.
std::string DefaultInstanceLockPath();
// Returns a descriptor > 0 holding the lock, or -1 when another process holds it.
int AcquireInstanceLock(const std::string& path);
void ReleaseInstanceLock(int descriptor);
