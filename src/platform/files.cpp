#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/archive_lookup.h"
#include "platform/archive_table.h"
#include "platform/local_files.h"
#include "platform/run_options.h"

// Where an install puts the data pack, seen from the program's folder; the build says where the
// program and the data go ("bin" and "share/suzukumo" by default).
#ifndef SUZUKUMO_INSTALLED_DATA_FROM_PROGRAM
#define SUZUKUMO_INSTALLED_DATA_FROM_PROGRAM "../share/suzukumo"
#endif

namespace {

constexpr const char* kInstalledDataFromProgram = SUZUKUMO_INSTALLED_DATA_FROM_PROGRAM;
std::string dataRoot;
bool useArchives = false;
std::string archiveExtension = "masr";
ArchiveKey archiveKey = MakeArchiveKey("");
std::string overlayFolder;               // "" when no language overlay is on
std::vector<std::string> overlayBound;   // paths below dat\ whose fallback is said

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
  // A game folder in the working directory (its data as a folder or packed) comes before the
  // installed data pack, which is found from the program's own folder, so that an install tree moved
  // as a whole still finds it.
  if (IsGameFolder("")) return "";
  const std::string installed = folder + "/" + kInstalledDataFromProgram;
  if (IsDirectory(installed + "/dat")) return installed;
  return "";
}

bool IsGameFolder(const std::string& folder) {
  const std::string base = folder.empty() ? "." : folder;
  if (IsDirectory(base + "/dat")) return true;
  struct stat info {};
  return stat((base + "/dat." + archiveExtension).c_str(), &info) == 0 && S_ISREG(info.st_mode);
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

void SetLanguageOverlay(const std::string& folder, const std::vector<std::string>& bound) {
  overlayFolder = folder;
  overlayBound = bound;
}

void SetUseArchives(int use) { useArchives = use != 0; }

void SetArchiveExtension(const char* extension) {
  // A separator would let the archive name reach another folder.
  const std::string given = extension ? extension : "";
  const bool usable = !given.empty() && given.size() < 64 && given.find('/') == std::string::npos;
  archiveExtension = usable ? given : "DXA";
}

void SetArchiveKey(const char* key) { archiveKey = MakeArchiveKey(std::string(key ? key : "").substr(0, 12)); }

bool CheckDataRoot(std::string& problem) {
  namespace fs = std::filesystem;
  const std::string root = dataRoot.empty() ? "." : dataRoot;
  std::error_code error;
  std::string shown = (dataRoot.empty() ? fs::current_path(error) : fs::absolute(root, error)).lexically_normal();
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  const std::string suffix = "." + archiveExtension;
  const fs::path dat = fs::path(root) / "dat";
  const fs::path datArchive = fs::path(root) / ("dat" + suffix);
  const bool folder = fs::is_directory(dat, error);
  const bool packed = useArchives && fs::is_regular_file(datArchive, error);
  if (!folder && !packed) {
    if (!fs::exists(root, error)) {
      problem = "no game data: the data folder " + shown + " does not exist";
    } else if (!fs::is_directory(root, error)) {
      problem = "no game data: " + shown + " is not a folder";
    } else {
      problem = "no game data: " + shown + " holds no dat folder";
    }
    problem += " (name the folder that holds dat/ with --data)";
    return false;
  }
  if (!useArchives) return true;
  // Every archive that may stand for a folder of the data must open: one that does not (a damaged
  // file, or another key) would otherwise hide its whole folder without a word.
  std::vector<fs::path> archives;
  if (packed) archives.push_back(datArchive);
  if (folder) {
    fs::recursive_directory_iterator walk(dat, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      if (walk.depth() > 8) walk.disable_recursion_pending();
      const std::string name = walk->path().filename().string();
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
          walk->is_regular_file(error)) {
        archives.push_back(walk->path());
      }
    }
  }
  for (const fs::path& path : archives) {
    Archive archive;
    std::string reason;
    if (!OpenArchiveFile(path.string(), archiveKey, archive, reason)) {
      problem = "cannot read the data archive " + fs::absolute(path, error).lexically_normal().string() + ": " +
                reason + " (a damaged archive, or another --archive-key)";
      return false;
    }
    CloseArchive(archive);
  }
  return true;
}

void ReportDamagedDataFile(const char* path, const std::string& reason) {
  static std::set<std::string> reported;
  const std::string name = path ? path : "";
  if (!reported.insert(name).second) return;
  ReportProblem("cannot use the data file " + ResolveDataPath(name.c_str()) + " (" + reason + ")");
}

namespace {

// Data files are pictures, sounds and scripts; nothing the game ships comes near this.
constexpr size_t kMaxDataFileBytes = size_t{512} << 20;

// A missing file is silent (the game's fallback for it is documented); one that is there but cannot
// be read is named.
bool ReadPlainFile(const char* path, const std::string& resolved, std::vector<unsigned char>& bytes) {
  std::string reason;
  const LocalFileStatus status = ReadLocalFile(resolved, bytes, kMaxDataFileBytes, reason);
  if (status == LocalFileStatus::kUnreadable) ReportDamagedDataFile(path, reason);
  return status == LocalFileStatus::kRead;
}

bool listing = false;
std::vector<std::string> listed;

// Reads a data file, from an archive when archives are on and one stands for a folder of its path.
// `keptArchive` (when given) receives the archive's slot with a reference kept for the caller.
bool ReadDataBytes(const char* path, std::vector<unsigned char>& bytes, int* keptArchive) {
  bytes.clear();
  if (keptArchive) *keptArchive = -1;
  if (listing) {
    if (path) listed.emplace_back(path);
    return false;
  }
  const std::string resolved = ResolveDataPath(path);
  if (!useArchives) return ReadPlainFile(path, resolved, bytes);
  const ArchiveLocation location = LocateInArchives(resolved, dataRoot, archiveExtension, archiveKey);
  switch (location.result) {
    case ArchiveLookup::kNoArchive:
      return ReadPlainFile(path, resolved, bytes);
    case ArchiveLookup::kMissing:
      return false;  // the archive stands for the folder: a plain file beside it does not count
    case ArchiveLookup::kFound:
      break;
  }
  std::string error;
  const bool read = ReadArchiveFile(*ArchiveInSlot(location.slot), location.entry, bytes, error);
  if (!read) ReportDamagedDataFile(path, "in its archive: " + error);
  if (read && keptArchive) {
    *keptArchive = location.slot;
  } else {
    ReleaseArchive(location.slot);
  }
  return read;
}

// The part of a game path below "dat\" (either separator), or null for a path elsewhere.
const char* BelowDat(const char* path) {
  if (!path || std::strncmp(path, "dat", 3) != 0 || (path[3] != '\\' && path[3] != '/')) return nullptr;
  return path + 4;
}

bool IsLanguageBound(const std::string& relative) {
  for (const std::string& entry : overlayBound) {
    if (entry.empty()) continue;
    const bool folder = entry.back() == '\\';
    if (folder ? relative.compare(0, entry.size(), entry) == 0 : relative == entry) return true;
  }
  return false;
}

// Reads through the language overlay when one is on: its own file first, then the game's.
bool ReadDataBytesInLanguage(const char* path, std::vector<unsigned char>& bytes, int* keptArchive) {
  // The pack's check lists what the game needs: the game's own files, which the overlay only covers.
  if (listing) return ReadDataBytes(path, bytes, keptArchive);
  const char* relative = overlayFolder.empty() ? nullptr : BelowDat(path);
  if (!relative) return ReadDataBytes(path, bytes, keptArchive);
  const std::string overlaid = "dat\\" + overlayFolder + "\\" + relative;
  if (ReadDataBytes(overlaid.c_str(), bytes, keptArchive)) return true;
  if (!ReadDataBytes(path, bytes, keptArchive)) return false;
  static std::set<std::string> said;
  if (IsLanguageBound(relative) && said.insert(relative).second) {
    ReportProblem("the data pack has no " + overlayFolder + " version of " + ResolveDataPath(path) +
                  "; the Japanese one is used");
  }
  return true;
}

}  // namespace

bool ReadDataFile(const char* path, std::vector<unsigned char>& bytes) {
  return ReadDataBytesInLanguage(path, bytes, nullptr);
}
void StartDataListing() {
  listing = true;
  listed.clear();
}

std::vector<std::string> EndDataListing() {
  listing = false;
  return std::move(listed);
}

bool DataFileExists(const char* path) {
  const std::string resolved = ResolveDataPath(path);
  const auto plainFile = [&] {
    struct stat info {};
    return stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };
  if (!useArchives) return plainFile();
  const ArchiveLocation location = LocateInArchives(resolved, dataRoot, archiveExtension, archiveKey);
  switch (location.result) {
    case ArchiveLookup::kNoArchive:
      return plainFile();
    case ArchiveLookup::kMissing:
      return false;
    case ArchiveLookup::kFound:
      break;
  }
  ReleaseArchive(location.slot);
  return true;
}


int OpenFile(const char* path) {
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (openFiles[i].used) continue;
    OpenedFile& file = openFiles[i];
    if (!ReadDataBytesInLanguage(path, file.bytes, &file.archive)) return 0;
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
