#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

std::string dataRoot;
bool useArchives = false;
std::string archiveExtension = "masr";
std::string archiveKey;

// An open script: the whole file is read at open, lines are cut from memory.
struct OpenedFile {
  bool used = false;
  std::vector<unsigned char> bytes;
  size_t position = 0;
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
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  if (dataRoot.empty() || (!relative.empty() && relative[0] == '/')) return relative;
  if (dataRoot.back() == '/') return dataRoot + relative;
  return dataRoot + "/" + relative;
}

void SetUseArchives(int use) { useArchives = use != 0; }
void SetArchiveExtension(const char* extension) { archiveExtension = extension ? extension : ""; }
void SetArchiveKey(const char* key) { archiveKey = key ? key : ""; }

bool ReadDataFile(const char* path, std::vector<unsigned char>& bytes) {
  bytes.clear();
  const std::string resolved = ResolveDataPath(path);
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

int OpenFile(const char* path) {
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (openFiles[i].used) continue;
    OpenedFile& file = openFiles[i];
    if (!ReadDataFile(path, file.bytes)) return 0;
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
