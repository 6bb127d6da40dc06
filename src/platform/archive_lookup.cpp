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

ArchiveLocation LocateInArchives(const std::string& path, const std::string& extension, const ArchiveKey& key) {
  const std::string normal = AbsoluteNormalPath(path);
  ArchiveLocation location;
  const size_t fileStart = normal.rfind('/') + 1;

  if (!lastArchivePrefix.empty() && normal.size() > lastArchivePrefix.size() + 1 &&
      normal.compare(0, lastArchivePrefix.size(), lastArchivePrefix) == 0 && normal[lastArchivePrefix.size()] == '/') {
    const std::string prefix = lastArchivePrefix;
    if (TryArchive(prefix, std::string_view(normal).substr(prefix.size() + 1), extension, key, location)) {
      return location;
    }
    lastArchivePrefix.clear();  // gone since: search from the start again
  }

  // Each folder prefix "/a", "/a/b", ... up to the folder that holds the file.
  for (size_t end = normal.find('/', 1); end != std::string::npos && end < fileStart; end = normal.find('/', end + 1)) {
    if (TryArchive(normal.substr(0, end), std::string_view(normal).substr(end + 1), extension, key, location)) {
      return location;
    }
  }
  return location;
}

void ForgetLastArchive() { lastArchivePrefix.clear(); }
