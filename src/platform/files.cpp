#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/archive_lookup.h"
#include "platform/archive_table.h"

namespace {

std::string dataRoot;
bool useArchives = false;
std::string archiveExtension = "masr";
ArchiveKey archiveKey = MakeArchiveKey("");

// An open script: the whole file is read at open, lines are cut from memory.
struct OpenedFile {
  bool used = false;
  std::vector<unsigned char> bytes;
  size_t position = 0;
  int archive = -1;  // the archive slot it came from, referenced while the file is open
};

constexpr int kMaxOpenFiles = 512;
std::array<OpenedFile, kMaxOpenFiles> openFiles;

OpenedFile* FileOf(int handle) {
  if (handle < 1 || handle > kMaxOpenFiles) return nullptr;
  OpenedFile& file = openFiles[handle - 1];
  return file.used ? &file : nullptr;
}

// First byte of a two-byte Shift-JIS (CP932) character.
bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ExecutableFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string folder(path, static_cast<size_t>(length));
  const size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash);
}

}  // namespace

void SetDataRoot(const std::string& folder) { dataRoot = folder; }

std::string LocateDataRoot() {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return "";
  if (IsDirectory(folder + "/dat")) return folder;
  if (IsDirectory(folder + "/data/dat")) return folder + "/data";
  return "";
}

const std::string& GetDataRoot() { return dataRoot; }

std::string ResolveDataPath(const char* path) {
  std::string relative = path ? path : "";
  for (size_t i = 0; i < relative.size(); ++i) {
    if (IsShiftJisLead(static_cast<unsigned char>(relative[i]))) {
      ++i;  // the second byte of a character may be 0x5C, which is not a separator
    } else if (relative[i] == '\\') {
      relative[i] = '/';
    }
  }
  if (dataRoot.empty() || (!relative.empty() && relative[0] == '/')) return relative;
  if (dataRoot.back() == '/') return dataRoot + relative;
  return dataRoot + "/" + relative;
}

void SetUseArchives(int use) { useArchives = use != 0; }

void SetArchiveExtension(const char* extension) {
  // A separator would let the archive name reach another folder.
  const std::string given = extension ? extension : "";
  const bool usable = !given.empty() && given.size() < 64 && given.find('/') == std::string::npos;
  archiveExtension = usable ? given : "DXA";
}

void SetArchiveKey(const char* key) { archiveKey = MakeArchiveKey(std::string(key ? key : "").substr(0, 12)); }

namespace {

bool ReadPlainFile(const std::string& resolved, std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(resolved.c_str(), "rb");
  if (!file) return false;
  unsigned char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) bytes.clear();
  return !failed;
}

// Reads a data file, from an archive when archives are on and one stands for a folder of its path.
// `keptArchive` (when given) receives the archive's slot with a reference kept for the caller.
bool ReadDataBytes(const char* path, std::vector<unsigned char>& bytes, int* keptArchive) {
  bytes.clear();
  if (keptArchive) *keptArchive = -1;
  const std::string resolved = ResolveDataPath(path);
  if (!useArchives) return ReadPlainFile(resolved, bytes);
  const ArchiveLocation location = LocateInArchives(resolved, dataRoot, archiveExtension, archiveKey);
  switch (location.result) {
    case ArchiveLookup::kNoArchive:
      return ReadPlainFile(resolved, bytes);
    case ArchiveLookup::kMissing:
      return false;  // the archive stands for the folder: a plain file beside it does not count
    case ArchiveLookup::kFound:
      break;
  }
  std::string error;
  const bool read = ReadArchiveFile(*ArchiveInSlot(location.slot), location.entry, bytes, error);
  if (read && keptArchive) {
    *keptArchive = location.slot;
  } else {
    ReleaseArchive(location.slot);
  }
  return read;
}

}  // namespace

bool ReadDataFile(const char* path, std::vector<unsigned char>& bytes) { return ReadDataBytes(path, bytes, nullptr); }

int OpenFile(const char* path) {
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (openFiles[i].used) continue;
    OpenedFile& file = openFiles[i];
    if (!ReadDataBytes(path, file.bytes, &file.archive)) return 0;
    file.used = true;
    file.position = 0;
    return i + 1;
  }
  return 0;
}

int CloseFile(int handle) {
  OpenedFile* file = FileOf(handle);
  if (!file) return -1;
  file->used = false;
  ReleaseArchive(file->archive);
  file->archive = -1;
  file->bytes.clear();
  file->bytes.shrink_to_fit();
  file->position = 0;
  return 0;
}

int ReadLine(char* buffer, int size, int handle) {
  OpenedFile* file = FileOf(handle);
  if (!file || !buffer || size < 1) return -1;
  if (file->position >= file->bytes.size()) {
    buffer[0] = '\0';
    return -1;
  }
  const std::vector<unsigned char>& bytes = file->bytes;
  size_t pos = file->position;
  int length = 0;
  const int room = size - 1;
  while (pos < bytes.size()) {
    const unsigned char c = bytes[pos];
    if (c == '\n') {
      ++pos;
      break;
    }
    if (c == '\r') {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
      break;
    }
    const int width = (IsShiftJisLead(c) && pos + 1 < bytes.size()) ? 2 : 1;
    if (length + width > room) break;  // the rest of the line is read next time
    for (int k = 0; k < width; ++k) buffer[length++] = static_cast<char>(bytes[pos++]);
  }
  buffer[length] = '\0';
  file->position = pos;
  return length;
}

int IsEndOfFile(int handle) {
  OpenedFile* file = FileOf(handle);
  if (!file) return 1;
  return file->position >= file->bytes.size() ? 1 : 0;
}
