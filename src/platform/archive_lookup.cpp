#include "platform/archive_lookup.h"

#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/archive_table.h"

namespace {

std::string lastArchivePrefix;

std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Looks the rest of the path up in the archive at `prefix` + "." + extension. False when that
// archive does not open.
bool TryArchive(const std::string& prefix, std::string_view inside, const std::string& extension,
                const ArchiveKey& key, ArchiveLocation& location) {
  const int slot = AcquireArchive(prefix + "." + extension, key);
  if (slot < 0) return false;
  lastArchivePrefix = prefix;
  uint32_t entry = 0;
  if (!FindArchiveFile(*ArchiveInSlot(slot), inside, entry)) {
    ReleaseArchive(slot);
    location.result = ArchiveLookup::kMissing;
    return true;
  }
  location.result = ArchiveLookup::kFound;
  location.slot = slot;
  location.entry = entry;
  return true;
}

// True when `path` lies inside the folder `folder` (both absolute and normal), not the folder itself.
bool IsBelow(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  if (folder == "/") return path.size() > 1;
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

std::string AbsoluteNormalPath(const std::string& path) {
  const std::string full = !path.empty() && path[0] == '/' ? path : WorkingDirectory() + "/" + path;
  std::vector<std::string_view> parts;
  std::string_view rest = full;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string normal;
  for (const std::string_view part : parts) {
    normal += '/';
    normal += part;
  }
  return normal.empty() ? "/" : normal;
}

ArchiveLocation LocateInArchives(const std::string& path, const std::string& root, const std::string& extension,
                                 const ArchiveKey& key) {
  const std::string normal = AbsoluteNormalPath(path);
  const std::string normalRoot = AbsoluteNormalPath(root.empty() ? "." : root);
  ArchiveLocation location;
  // Prefixes end at a "/" after the root ("/" itself as root: after its first character).
  const size_t firstPrefixEnd = normalRoot == "/" ? 1 : normalRoot.size() + 1;
  if (!IsBelow(normal, normalRoot)) return location;

  if (IsBelow(normal, lastArchivePrefix) && IsBelow(lastArchivePrefix, normalRoot)) {
    const std::string prefix = lastArchivePrefix;
    if (TryArchive(prefix, std::string_view(normal).substr(prefix.size() + 1), extension, key, location)) {
      return location;
    }
    lastArchivePrefix.clear();  // gone since: search from the root again
  }

  // Each folder prefix below the root, "<root>/a", "<root>/a/b", ... up to the folder of the file.
  const size_t fileStart = normal.rfind('/') + 1;
  for (size_t end = normal.find('/', firstPrefixEnd); end != std::string::npos && end < fileStart;
       end = normal.find('/', end + 1)) {
    if (TryArchive(normal.substr(0, end), std::string_view(normal).substr(end + 1), extension, key, location)) {
      return location;
    }
  }
  return location;
}

void ForgetLastArchive() { lastArchivePrefix.clear(); }
