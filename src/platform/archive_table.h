#pragma once
// The archives open at one time: at most 512, each with its path and a reference count. An archive
// stays open after its last reference is gone, so that its tables are read once; unreferenced ones
// are closed only when every slot is taken.
#include <string>

#include "platform/archive_reader.h"

constexpr int kMaxOpenArchives = 512;

// The slot of the archive at `path` read with `key`, with one more reference; opens it when it is
// not open yet. -1 when it cannot be opened or every slot holds a referenced archive.
int AcquireArchive(const std::string& path, const ArchiveKey& key);
void ReleaseArchive(int slot);
// The archive in a slot that holds one, else nullptr.
const Archive* ArchiveInSlot(int slot);
int OpenArchiveCount();
// Closes every archive without a reference.
void CloseUnusedArchives();
