/*
 * Shares open archives through one static array whose indexes serve as handles. AcquireArchive
 * reuses a slot only when path and key both match, and otherwise opens the archive into a free
 * one. Each successful call needs one ReleaseArchive, which lowers the count but closes nothing.
 * No lock guards the array.
 */
#include "platform/archive_table.h"

#include <array>

namespace {

struct ArchiveSlot {
  bool used = false;
  std::string path;
  ArchiveKey key{};
  int references = 0;
  Archive archive;
};

std::array<ArchiveSlot, kMaxOpenArchives> slots;

int FreeSlot() {
  for (int i = 0; i < kMaxOpenArchives; ++i) {
    if (!slots[i].used) return i;
  }
  return -1;
}

}  // namespace

int AcquireArchive(const std::string& path, const ArchiveKey& key) {
  for (int i = 0; i < kMaxOpenArchives; ++i) {
    ArchiveSlot& slot = slots[i];
    if (slot.used && slot.key == key && slot.path == path) {
      ++slot.references;
      return i;
    }
  }
  int free = FreeSlot();
  if (free < 0) {
    CloseUnusedArchives();
    free = FreeSlot();
    if (free < 0) return -1;
  }
  ArchiveSlot& slot = slots[free];
  std::string error;
  if (!OpenArchiveFile(path, key, slot.archive, error)) return -1;
  // Set only after the open succeeds, so a failed one leaves the slot free.
  slot.used = true;
  slot.path = path;
  slot.key = key;
  slot.references = 1;
  return free;
}

void ReleaseArchive(int slot) {
  if (slot < 0 || slot >= kMaxOpenArchives || !slots[slot].used || slots[slot].references == 0) return;
  --slots[slot].references;
}

// The pointer refers into the slot itself, so hold a reference for as long as it is used.
const Archive* ArchiveInSlot(int slot) {
  if (slot < 0 || slot >= kMaxOpenArchives || !slots[slot].used) return nullptr;
  return &slots[slot].archive;
}

int OpenArchiveCount() {
  int count = 0;
  for (const ArchiveSlot& slot : slots) count += slot.used ? 1 : 0;
  return count;
}

void CloseUnusedArchives() {
  for (ArchiveSlot& slot : slots) {
    if (!slot.used || slot.references > 0) continue;
    CloseArchive(slot.archive);
    slot = ArchiveSlot{};
  }
}
