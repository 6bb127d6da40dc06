/*
 * Opens a packed archive from a file or a memory buffer, decrypts its head block into memory and
 * checks the whole directory tree before the archive counts as open. The head holds the names,
 * file entries and directory entries, and lookups and walks work on it alone, linking records by
 * byte offsets within their tables. File contents stay in the source until ReadArchiveFile asks
 * for them. All source bytes come through ReadSource, and ReadDecrypted applies the key found at
 * open. An Archive does not close its descriptor by itself, so each successful open needs a
 * CloseArchive.
 */
#include "platform/archive_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/archive_block.h"

namespace {

// The three tables inside the decrypted head block, as [begin, end) offsets into it.
struct Tables {
  size_t namesEnd = 0;
  size_t filesBegin = 0, filesEnd = 0;
  size_t directoriesBegin = 0, directoriesEnd = 0;
};

// Each table ends where the next begins: with a file table at 100, a directory table at 300 and a
// head of 400 bytes, names take 0 to 100, files 100 to 300 and directories 300 to 400. The
// differences taken from these bounds cannot wrap, because OpenArchiveSource checks their order
// before anything calls this.
Tables TablesOf(const Archive& archive) {
  Tables tables;
  tables.namesEnd = archive.header.fileTableOffset;
  tables.filesBegin = archive.header.fileTableOffset;
  tables.filesEnd = archive.header.directoryTableOffset;
  tables.directoriesBegin = archive.header.directoryTableOffset;
  tables.directoriesEnd = archive.head.size();
  return tables;
}

// A file's dataOffset counts from the start of the data area. A storedSize of kArchiveStoredPlain
// is a marker, not a length: the data is then uncompressed and takes `size` bytes.
struct FileEntry {
  uint32_t nameOffset = 0;
  uint32_t attributes = 0;
  uint64_t writeTime = 0;
  uint32_t dataOffset = 0;  // a directory's: its entry in the directory table
  uint32_t size = 0;
  uint32_t storedSize = kArchiveStoredPlain;
  bool IsDirectory() const { return (attributes & kArchiveDirectoryAttribute) != 0; }
};

// The children are `count` file entries in a row, starting firstEntry bytes into the file table.
// fileEntry is the offset there of the entry that names this directory, while parent is an offset
// in the directory table.
struct DirectoryEntry {
  uint32_t fileEntry = 0;
  uint32_t parent = kArchiveNoParent;
  uint32_t count = 0;
  uint32_t firstEntry = 0;
};

// Entries are read only at offsets whose whole record lies inside its table.
bool FileEntryAt(const Archive& archive, uint64_t offset, FileEntry& entry) {
  const Tables tables = TablesOf(archive);
  const size_t tableSize = tables.filesEnd - tables.filesBegin;
  // Subtracting from the table size, after offset is known not to exceed it, avoids a sum that
  // could wrap. With records of 44 bytes in a table of 88, offset 44 passes and offset 45 fails.
  if (offset > tableSize || archive.fileEntrySize > tableSize - offset) return false;
  const uint8_t* bytes = archive.head.data() + tables.filesBegin + offset;
  entry.nameOffset = ReadLe32(bytes);
  entry.attributes = ReadLe32(bytes + 4);
  entry.writeTime = ReadLe64(bytes + 24);
  entry.dataOffset = ReadLe32(bytes + 32);
  entry.size = ReadLe32(bytes + 36);
  // Only versions that compress have a stored size at byte 40; for the others each file counts as
  // plain.
  entry.storedSize = ArchiveVersionCompresses(archive.header.version) ? ReadLe32(bytes + 40) : kArchiveStoredPlain;
  return true;
}

bool DirectoryEntryAt(const Archive& archive, uint64_t offset, DirectoryEntry& entry) {
  const Tables tables = TablesOf(archive);
  const size_t tableSize = tables.directoriesEnd - tables.directoriesBegin;
  if (offset > tableSize || kArchiveDirectoryEntrySize > tableSize - offset) return false;
  const uint8_t* bytes = archive.head.data() + tables.directoriesBegin + offset;
  entry.fileEntry = ReadLe32(bytes);
  entry.parent = ReadLe32(bytes + 4);
  entry.count = ReadLe32(bytes + 8);
  entry.firstEntry = ReadLe32(bytes + 12);
  return true;
}

// The name entry at `offset`: its unit count and where its units start. False when it does not
// lie whole inside the name table.
bool NameAt(const Archive& archive, uint64_t offset, size_t& units, const uint8_t*& searchForm) {
  const size_t tableSize = TablesOf(archive).namesEnd;
  // Four bytes come before the name itself: the unit count and the check sum, two bytes each.
  if (offset > tableSize || 4 > tableSize - offset) return false;
  const uint8_t* bytes = archive.head.data() + offset;
  units = ReadLe16(bytes);
  // A unit is 4 bytes, and the name is held twice, first as search form and then as stored, hence
  // 8 bytes a unit. Three units need 4 + 24 = 28 bytes. An empty name is refused.
  if (units == 0 || units * 8 > tableSize - offset - 4) return false;
  searchForm = bytes + 4;
  return true;
}

std::string StoredName(const Archive& archive, uint32_t nameOffset) {
  size_t units = 0;
  const uint8_t* form = nullptr;
  if (!NameAt(archive, nameOffset, units, form)) return "";
  // The stored spelling follows the search form in a field of the same length. It ends at the
  // first zero byte, or at the end of the field when it fills it.
  const char* name = reinterpret_cast<const char*>(form + units * 4);
  return std::string(name, strnlen(name, units * 4));
}

// Reads exactly `size` bytes or fails; a negative descriptor means that the bytes are in memory.
// pread takes its own position, so reads do not depend on one another's order.
bool ReadSource(const ArchiveSource& source, uint64_t offset, uint8_t* to, size_t size) {
  if (offset > source.size || size > source.size - offset) return false;
  if (source.descriptor < 0) {
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (size) std::memcpy(to, source.memory.data() + offset, size);
    return true;
  }
  while (size > 0) {
    const ssize_t got = pread(source.descriptor, to, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the end of the file, as when it has shrunk since its size was taken; carrying on
    // would loop forever.
    if (got <= 0) return false;
    to += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool ReadDecrypted(const Archive& archive, uint64_t offset, uint8_t* to, size_t size) {
  if (!ReadSource(archive.source, offset, to, size)) return false;
  // The offset passed on counts from the start of the whole archive, not of the block being read.
  CryptArchiveBytes(to, size, offset, archive.key);
  return true;
}

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

// The data of a file entry must lie inside the archive, and a compressed block must be able to
// hold the size it claims.
bool FileDataFits(const Archive& archive, const FileEntry& entry) {
  // Added in 64 bits, since two 32-bit offsets can pass 4 GiB together.
  const uint64_t start = static_cast<uint64_t>(archive.header.dataOffset) + entry.dataOffset;
  if (entry.storedSize == kArchiveStoredPlain) return start + entry.size <= archive.source.size;
  // This also keeps the subtraction in the last line from going below zero.
  if (entry.storedSize < kArchiveBlockHeaderSize) return false;
  if (start + entry.storedSize > archive.source.size) return false;
  return entry.size <= (entry.storedSize - kArchiveBlockHeaderSize) * kArchiveMaxExpansion;
}

// Walks the tree from the root once and checks every record that a lookup or a walk can reach:
// each directory and each file entry is reached once only (no loops, no sharing), every parent
// link points back to the directory it came from, every name and every file's data lies inside.
bool CheckTree(const Archive& archive, std::string& error) {
  const Tables tables = TablesOf(archive);
  const size_t entrySize = archive.fileEntrySize;
  // One flag for each whole record; the checks below keep every index within them.
  std::vector<bool> fileSeen((tables.filesEnd - tables.filesBegin) / entrySize, false);
  std::vector<bool> directorySeen((tables.directoriesEnd - tables.directoriesBegin) / kArchiveDirectoryEntrySize,
                                  false);
  if (directorySeen.empty()) return Fail(error, "the directory table is empty");

  // Directories waiting to be checked, with the file entry that named them and their parent.
  struct Pending {
    uint32_t directory, fileEntry, parent;
  };
  DirectoryEntry root;
  // The result needs no test: the table was just found to hold at least one whole record.
  DirectoryEntryAt(archive, 0, root);
  if (root.parent != kArchiveNoParent) return Fail(error, "the root directory has a parent");
  // No entry lists the root, so its own fileEntry serves as the expected one. For the root, the
  // comparison below therefore tests only alignment and range.
  std::vector<Pending> pending = {{0, root.fileEntry, kArchiveNoParent}};
  directorySeen[0] = true;
  // A stack of its own instead of recursion, so a deeply nested archive cannot exhaust the call
  // stack. It ends because a directory is marked before it is pushed and so is pushed once at
  // most.
  while (!pending.empty()) {
    const Pending current = pending.back();
    pending.pop_back();
    DirectoryEntry directory;
    DirectoryEntryAt(archive, current.directory, directory);
    FileEntry own;
    if (directory.fileEntry != current.fileEntry || directory.fileEntry % entrySize != 0 ||
        !FileEntryAt(archive, directory.fileEntry, own)) {
      return Fail(error, "a directory does not match its file entry");
    }
    if (directory.parent != current.parent) return Fail(error, "a directory names the wrong parent");
    const uint64_t listEnd = directory.firstEntry + static_cast<uint64_t>(directory.count) * entrySize;
    // The list must start on a record boundary, or records could overlap without sharing an index.
    // With 44-byte entries, a start of 88 and a count of 2 end the list at 176, which must not
    // pass the table's end.
    if (directory.firstEntry % entrySize != 0 || listEnd > tables.filesEnd - tables.filesBegin) {
      return Fail(error, "a directory lists entries outside the file table");
    }
    for (uint64_t offset = directory.firstEntry; offset < listEnd; offset += entrySize) {
      const size_t index = static_cast<size_t>(offset / entrySize);
      if (fileSeen[index]) return Fail(error, "a file entry is listed twice");
      fileSeen[index] = true;
      FileEntry entry;
      FileEntryAt(archive, offset, entry);
      size_t units = 0;
      const uint8_t* form = nullptr;
      if (!NameAt(archive, entry.nameOffset, units, form)) return Fail(error, "a name lies outside the name table");
      if (!entry.IsDirectory()) {
        if (!FileDataFits(archive, entry)) return Fail(error, "a file's data lies outside the archive");
        continue;
      }
      const uint32_t child = entry.dataOffset;
      if (child % kArchiveDirectoryEntrySize != 0 || child / kArchiveDirectoryEntrySize >= directorySeen.size()) {
        return Fail(error, "a directory entry lies outside the directory table");
      }
      // Marking happens when a directory is named, not when it is visited, so a second entry
      // naming the same child is caught even while the first still waits. The root is marked from
      // the start, so a link back to it fails too.
      if (directorySeen[child / kArchiveDirectoryEntrySize]) return Fail(error, "the directory tree loops");
      directorySeen[child / kArchiveDirectoryEntrySize] = true;
      // The child's own record must later name this entry and this directory, or the check at the
      // top of the loop fails.
      pending.push_back({child, static_cast<uint32_t>(offset), current.directory});
    }
  }
  return true;
}

// Takes over the source at once, so after a failure the descriptor sits in `archive` and the
// caller must close it there. The range checks come before the head is read, and the tree check
// last, since it relies on both.
bool OpenArchiveSource(ArchiveSource source, const ArchiveKey& key, Archive& archive, std::string& error) {
  archive = Archive{};
  archive.source = std::move(source);
  uint8_t headerBytes[kArchiveHeaderSize];
  if (!ReadSource(archive.source, 0, headerBytes, sizeof headerBytes)) return Fail(error, "too short for a header");

  // The given key first, then the plain key.
  for (const ArchiveKey& tried : {key, PlainArchiveKey()}) {
    uint8_t decrypted[kArchiveHeaderSize];
    // Decryption works in place, so each key starts from a fresh copy of the raw header.
    std::memcpy(decrypted, headerBytes, sizeof decrypted);
    CryptArchiveBytes(decrypted, sizeof decrypted, 0, tried);
    archive.header = ParseArchiveHeader(decrypted);
    // The key that yields the magic stays here and serves all later reads.
    archive.key = tried;
    if (archive.header.magic == kArchiveMagic) break;
  }
  const ArchiveHeader& header = archive.header;
  if (header.magic != kArchiveMagic) return Fail(error, "not an archive, or another key");
  if (header.version > kArchiveNewestVersion) return Fail(error, "an unknown archive version");
  const uint64_t size = archive.source.size;
  if (static_cast<uint64_t>(header.headOffset) + header.headSize > size) {
    return Fail(error, "the head block is cut off");
  }
  if (header.dataOffset > size) return Fail(error, "the data area lies outside the archive");
  // TablesOf depends on this order. Together with the check of headSize against the source, it
  // also bounds the memory taken for the head.
  if (header.fileTableOffset > header.directoryTableOffset || header.directoryTableOffset > header.headSize) {
    return Fail(error, "the head block's tables are out of order");
  }
  archive.fileEntrySize = ArchiveFileEntrySize(header.version);
  archive.head.resize(header.headSize);
  if (!ReadDecrypted(archive, header.headOffset, archive.head.data(), archive.head.size())) {
    return Fail(error, "the head block cannot be read");
  }
  return CheckTree(archive, error);
}

// Splits off the next path component; separators are "/" and a "\" that is not the second byte of
// a Shift-JIS character.
std::string_view NextComponent(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && rest[i] != '/' && rest[i] != '\\') {
    // A double-byte character is stepped over whole: in 0x83 0x5C the second byte has the value of
    // "\" but separates nothing. A lead byte at the very end counts as one, so i never passes the
    // end.
    i += IsArchiveShiftJisLead(static_cast<uint8_t>(rest[i])) && i + 1 < rest.size() ? 2 : 1;
  }
  const std::string_view component = rest.substr(0, i);
  // The separator goes too, so "a/b" leaves "b". Both "a" and "a/" leave nothing, and the caller
  // takes "a" as the last component in either case.
  rest.remove_prefix(i < rest.size() ? i + 1 : i);
  return component;
}

// The entry of `directory` whose name matches, of the wanted kind.
bool FindInDirectory(const Archive& archive, uint32_t directory, std::string_view name, bool wantDirectory,
                     FileEntry& found, uint32_t& foundOffset) {
  const std::string form = ArchiveSearchForm(name);
  const size_t units = ArchiveNameUnits(form.size());
  const uint16_t checkSum = ArchiveNameCheckSum(form);
  std::string padded = form;
  // Stored search forms fill whole units, so the wanted one is padded with zeros to let memcmp
  // compare the full field.
  padded.resize(units * 4, '\0');

  DirectoryEntry entries;
  if (!DirectoryEntryAt(archive, directory, entries)) return false;
  for (uint32_t i = 0; i < entries.count; ++i) {
    const uint64_t offset = entries.firstEntry + static_cast<uint64_t>(i) * archive.fileEntrySize;
    FileEntry entry;
    size_t entryUnits = 0;
    const uint8_t* entryForm = nullptr;
    if (!FileEntryAt(archive, offset, entry) || !NameAt(archive, entry.nameOffset, entryUnits, entryForm)) return false;
    // The cheap tests come first. Equal unit counts also ensure that memcmp below stays inside the
    // entry's field.
    if (entry.IsDirectory() != wantDirectory || entryUnits != units) continue;
    if (ReadLe16(entryForm - 2) != checkSum) continue;
    if (std::memcmp(entryForm, padded.data(), padded.size()) != 0) continue;
    found = entry;
    foundOffset = static_cast<uint32_t>(offset);
    return true;
  }
  return false;
}

}  // namespace

bool OpenArchiveFile(const std::string& path, const ArchiveKey& key, Archive& archive, std::string& error) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return Fail(error, "cannot be opened");
  struct stat info {};
  // Opening a directory for reading can succeed, so the kind is checked; st_size is dependable
  // only for a regular file.
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return Fail(error, "not a file");
  }
  ArchiveSource source;
  source.descriptor = descriptor;
  source.size = static_cast<uint64_t>(info.st_size);
  if (!OpenArchiveSource(std::move(source), key, archive, error)) {
    CloseArchive(archive);
    return false;
  }
  return true;
}

bool OpenArchiveMemory(std::vector<uint8_t> bytes, const ArchiveKey& key, Archive& archive, std::string& error) {
  ArchiveSource source;
  // Taken before the move, which leaves `bytes` without its content.
  source.size = bytes.size();
  source.memory = std::move(bytes);
  if (!OpenArchiveSource(std::move(source), key, archive, error)) {
    CloseArchive(archive);
    return false;
  }
  return true;
}

// Can be called again on a closed archive, because the reset puts the descriptor back to -1.
void CloseArchive(Archive& archive) {
  if (archive.source.descriptor >= 0) close(archive.source.descriptor);
  archive = Archive{};
}

bool FindArchiveFile(const Archive& archive, std::string_view path, uint32_t& entry) {
  // An opened archive has at least a root directory record, so an empty head means that none is
  // open.
  if (archive.head.empty()) return false;
  uint32_t directory = 0;  // the root
  FileEntry found;
  uint32_t foundOffset = 0;
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) path.remove_prefix(1);
  while (!path.empty()) {
    const std::string_view component = NextComponent(path);
    const bool last = path.empty();
    if (component.empty() || component == ".") {
      if (last) return false;
      continue;
    }
    if (component == "..") {
      DirectoryEntry current;
      // The parent offset was checked at open. In "a/../b" the walk enters a, returns to the root
      // at 0 and looks for the file b there.
      if (last || !DirectoryEntryAt(archive, directory, current) || current.parent == kArchiveNoParent) return false;
      directory = current.parent;
      continue;
    }
    // Every component but the last must be a directory and the last a file, so a file and a
    // directory of the same name do not hide each other.
    if (!FindInDirectory(archive, directory, component, !last, found, foundOffset)) return false;
    if (last) {
      entry = foundOffset;
      return true;
    }
    directory = found.dataOffset;
  }
  return false;
}

bool ReadArchiveFile(const Archive& archive, uint32_t entryOffset, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  FileEntry entry;
  // The offset comes from the caller, so the entry is checked again here. On every failure `bytes`
  // is left empty.
  if (!FileEntryAt(archive, entryOffset, entry) || entry.IsDirectory() || !FileDataFits(archive, entry)) {
    return Fail(error, "no such file entry");
  }
  const uint64_t start = static_cast<uint64_t>(archive.header.dataOffset) + entry.dataOffset;
  if (entry.storedSize == kArchiveStoredPlain) {
    bytes.resize(entry.size);
    if (!ReadDecrypted(archive, start, bytes.data(), bytes.size())) {
      bytes.clear();
      return Fail(error, "the file's data cannot be read");
    }
    return true;
  }
  std::vector<uint8_t> stored(entry.storedSize);
  if (!ReadDecrypted(archive, start, stored.data(), stored.size())) {
    return Fail(error, "the file's data cannot be read");
  }
  // The decoded length must also agree with the entry, whose size is what callers were told.
  if (!DecodeArchiveBlock(stored.data(), stored.size(), bytes) || bytes.size() != entry.size) {
    bytes.clear();
    return Fail(error, "the file's compressed data is damaged");
  }
  return true;
}

void ForEachArchiveEntry(const Archive& archive,
                         const std::function<void(const std::string& path, const ArchiveEntryInfo& info)>& visit) {
  if (archive.head.empty()) return;
  // The tree was checked at open: no loops, every record inside its table.
  std::vector<std::pair<uint32_t, std::string>> pending = {{0, ""}};
  while (!pending.empty()) {
    // Copied, not referenced, because pop_back destroys the element.
    const auto [directoryOffset, prefix] = pending.back();
    pending.pop_back();
    DirectoryEntry directory;
    if (!DirectoryEntryAt(archive, directoryOffset, directory)) continue;
    // Subdirectories wait until the whole list is visited: a root holding directory a, with file c
    // in it, and then file b gives "a", "b", "a/c".
    std::vector<std::pair<uint32_t, std::string>> children;
    for (uint32_t i = 0; i < directory.count; ++i) {
      const uint64_t offset = directory.firstEntry + static_cast<uint64_t>(i) * archive.fileEntrySize;
      FileEntry entry;
      if (!FileEntryAt(archive, offset, entry)) break;
      ArchiveEntryInfo info;
      info.entry = static_cast<uint32_t>(offset);
      info.name = StoredName(archive, entry.nameOffset);
      info.directory = entry.IsDirectory();
      info.size = info.directory ? 0 : entry.size;
      info.compressed = !info.directory && entry.storedSize != kArchiveStoredPlain;
      // For plain data the entry holds the marker instead of a length, so the file's size is
      // reported.
      info.storedSize = info.directory ? 0 : info.compressed ? entry.storedSize : entry.size;
      info.writeTime = entry.writeTime;
      const std::string path = prefix + info.name;
      visit(path, info);
      if (info.directory) children.emplace_back(entry.dataOffset, path + "/");
    }
    // Reversed onto the stack, so that directories come out in their stored order.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}
