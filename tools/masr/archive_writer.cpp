/*
 * Turns a tree of PackNode folders and files into the bytes of one archive and puts them on disk.
 * PackFolder drives it: ScanFolder builds the tree from a folder, BuildArchive lays it out in
 * memory, and the result goes out through a temporary file. The scan records only paths, names and
 * times; file contents are read one by one during the layout. The archive is a header, the data
 * area and a head block of names, file entries and directory entries, which refer to each other by
 * byte offset. Errors travel as a false result plus a reason string.
 */
#include "masr/archive_writer.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>

#include "masr/archive_unpack.h"
#include "masr/block_encoder.h"
#include "platform/archive_format.h"

namespace {

// Works out at 262,136 bytes; BuildArchive tests a name against it before encoding the name.
constexpr size_t kMaxNameLength = 0xFFFF * 4 - 4;  // the unit count is a 16-bit field

// Gives back false in every case, so a caller can set the reason and leave in one return
// statement.
bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, so a partly
  // read file is not packed as if it were whole.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

// Counts 100-nanosecond ticks since 1601. One second after the start of 1970 gives (1 +
// 11644473600) * 10000000 = 116444736010000000. Times before 1970 become 0, because the cast to
// unsigned would wrap a negative second count.
uint64_t FileTimeOf(const struct stat& info) {
  constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
  if (info.st_mtim.tv_sec < 0) return 0;
  return (static_cast<uint64_t>(info.st_mtim.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
         static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
}

// A directory waiting to have its entries laid out.
struct Placed {
  const PackNode* node;
  uint32_t parentDirectory;  // index in the directory table, kArchiveNoParent for the root
  uint32_t directoryIndex;
};

// Appends one entry to the file table. `dataOrDirectory` is an offset in the data area for a file,
// but a byte offset in the directory table for a folder.
void PutFileEntry(std::vector<uint8_t>& table, size_t entrySize, uint32_t nameOffset, const PackNode& node,
                  uint32_t dataOrDirectory, uint32_t size, uint32_t storedSize) {
  const size_t at = table.size();
  table.resize(at + entrySize);
  // Taken after the resize, which may move the table's storage.
  uint8_t* bytes = table.data() + at;
  WriteLe32(bytes, nameOffset);
  WriteLe32(bytes + 4, node.directory ? kArchiveDirectoryAttribute : 0x20);  // 0x20: an ordinary file
  WriteLe64(bytes + 8, node.writeTime);
  WriteLe64(bytes + 16, node.writeTime);
  WriteLe64(bytes + 24, node.writeTime);
  WriteLe32(bytes + 32, dataOrDirectory);
  WriteLe32(bytes + 36, size);
  // Entries of 40 bytes or less have no field for the stored size, so the value is dropped there.
  if (entrySize > 40) WriteLe32(bytes + 40, storedSize);
}

}  // namespace

// Walks the tree once with a queue while four buffers grow side by side; offsets are simply the
// buffer sizes at the moment something is appended. `archive` is filled only at the end, so a
// refusal leaves it empty.
bool BuildArchive(const PackNode& root, const PackOptions& options, std::vector<uint8_t>& archive,
                  std::string& error) {
  archive.clear();
  if (options.version > kArchiveNewestVersion) return Fail(error, "versions run from 0 to 3");
  const size_t entrySize = ArchiveFileEntrySize(options.version);
  const bool compress = options.compress && ArchiveVersionCompresses(options.version);

  // Breadth first: the entries of each directory lie together, directories in the order met.
  std::vector<uint8_t> names, files, directories;
  std::vector<uint8_t> data;
  std::deque<Placed> queue;
  const std::string rootName = EncodeArchiveNameEntry("");
  names.assign(rootName.begin(), rootName.end());
  // The root has an empty name at offset 0 and the first file entry, also at offset 0, which is
  // why ownEntries starts with 0.
  PutFileEntry(files, entrySize, 0, root, 0, 0, 0);
  queue.push_back({&root, kArchiveNoParent, 0});
  uint32_t directoryCount = 1;
  std::vector<uint32_t> ownEntries = {0};  // file table offset of each directory's own entry

  while (!queue.empty()) {
    const Placed current = queue.front();
    queue.pop_front();
    const uint32_t ownEntry = ownEntries[current.directoryIndex];
    std::vector<const PackNode*> children;
    for (const PackNode& child : current.node->children) children.push_back(&child);
    // Sorts pointers, so the caller's tree stays as it is. Ordering by name makes the layout
    // independent of the order in which the disk listed the files.
    std::sort(children.begin(), children.end(), [](const PackNode* a, const PackNode* b) { return a->name < b->name; });

    // Directories are laid out in the order they were numbered, so this one's entry comes next.
    const uint32_t parentEntry = current.parentDirectory == kArchiveNoParent
                                     ? kArchiveNoParent
                                     : current.parentDirectory * uint32_t{kArchiveDirectoryEntrySize};
    directories.resize(directories.size() + kArchiveDirectoryEntrySize);
    uint8_t* directoryEntry = directories.data() + directories.size() - kArchiveDirectoryEntrySize;
    WriteLe32(directoryEntry, ownEntry);
    WriteLe32(directoryEntry + 4, parentEntry);
    WriteLe32(directoryEntry + 8, static_cast<uint32_t>(children.size()));
    // Must be read before the loop below appends anything: it is where this directory's run of
    // child entries begins. For the root it equals entrySize, as only the root's own entry
    // precedes it.
    WriteLe32(directoryEntry + 12, static_cast<uint32_t>(files.size()));

    for (const PackNode* child : children) {
      if (child->name.empty() || child->name.size() > kMaxNameLength) return Fail(error, "a name is empty or too long");
      const std::string nameEntry = EncodeArchiveNameEntry(child->name);
      const auto nameOffset = static_cast<uint32_t>(names.size());
      names.insert(names.end(), nameEntry.begin(), nameEntry.end());
      if (child->directory) {
        // The number is given on entering the queue, and the queue is first in, first out, so the
        // directory's table entry can be referred to before it is written. The first subfolder
        // gets index 1 and thus the offset of one directory entry.
        const uint32_t index = directoryCount++;
        ownEntries.push_back(static_cast<uint32_t>(files.size()));
        PutFileEntry(files, entrySize, nameOffset, *child, index * uint32_t{kArchiveDirectoryEntrySize}, 0, 0);
        queue.push_back({child, current.directoryIndex, index});
        continue;
      }
      std::vector<uint8_t> loaded;
      if (!child->sourcePath.empty() && !ReadWholeFile(child->sourcePath, loaded)) {
        return Fail(error, "cannot read " + child->sourcePath);
      }
      // Binds to either buffer without copying; a source path takes precedence over bytes held in
      // the node.
      const std::vector<uint8_t>& content = child->sourcePath.empty() ? child->content : loaded;
      if (content.size() > std::numeric_limits<uint32_t>::max() - kArchiveBlockHeaderSize) {
        return Fail(error, child->name + " is too large");
      }
      // Doubles as the mark that nothing has been packed yet; the test below then appends the
      // plain bytes.
      uint32_t storedSize = kArchiveStoredPlain;
      const auto dataOffset = data.size();
      if (compress && !content.empty()) {
        std::vector<uint8_t> block = EncodeArchiveBlock(content.data(), content.size());
        // A block must be strictly smaller to be used: 100 bytes that pack into 100 are stored
        // plain.
        if (block.size() < content.size()) {
          storedSize = static_cast<uint32_t>(block.size());
          data.insert(data.end(), block.begin(), block.end());
        }
      }
      if (storedSize == kArchiveStoredPlain) data.insert(data.end(), content.begin(), content.end());
      // Tested before the entry is written, so the offset, which is never above data.size(), fits
      // its 32-bit field.
      if (data.size() > std::numeric_limits<uint32_t>::max()) return Fail(error, "more than 4 GiB of data");
      PutFileEntry(files, entrySize, nameOffset, *child, static_cast<uint32_t>(dataOffset),
                   static_cast<uint32_t>(content.size()), storedSize);
    }
  }

  // Header, data area, then the head block.
  ArchiveHeader header;
  header.magic = kArchiveMagic;
  header.version = options.version;
  header.dataOffset = kArchiveHeaderSize;
  // Summed in 64 bits, so the limit test sees the true total before the values are narrowed.
  const uint64_t headOffset = kArchiveHeaderSize + data.size();
  const uint64_t headSize = names.size() + files.size() + directories.size();
  if (headOffset + headSize > std::numeric_limits<uint32_t>::max()) return Fail(error, "the archive passes 4 GiB");
  header.headOffset = static_cast<uint32_t>(headOffset);
  header.headSize = static_cast<uint32_t>(headSize);
  // The table offsets count from the start of the head block, not of the archive; the names lie at
  // 0 in it.
  header.fileTableOffset = static_cast<uint32_t>(names.size());
  header.directoryTableOffset = static_cast<uint32_t>(names.size() + files.size());

  archive.resize(kArchiveHeaderSize);
  WriteArchiveHeader(header, archive.data());
  archive.insert(archive.end(), data.begin(), data.end());
  archive.insert(archive.end(), names.begin(), names.end());
  archive.insert(archive.end(), files.begin(), files.end());
  archive.insert(archive.end(), directories.begin(), directories.end());
  const ArchiveKey key = options.encrypt ? MakeArchiveKey(options.key) : PlainArchiveKey();
  // Has to come last: it runs over the finished archive, header included, from position 0. Any
  // later change to a field would be written without the key applied.
  CryptArchiveBytes(archive.data(), archive.size(), 0, key);
  return true;
}

// Uses a stack of folders instead of recursion. The order in which folders are read does not
// matter, since BuildArchive sorts the children.
bool ScanFolder(const std::string& folder, PackNode& root, std::string& error) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Fail(error, folder + " is not a folder");
  root = PackNode{};
  root.directory = true;
  root.writeTime = FileTimeOf(info);
  // Folders still to read, each with the node that receives its entries.
  std::vector<std::pair<std::string, PackNode*>> pending = {{folder, &root}};
  while (!pending.empty()) {
    // Copies the pair, because pop_back destroys the element.
    const auto [path, node] = pending.back();
    pending.pop_back();
    DIR* listing = opendir(path.c_str());
    if (!listing) return Fail(error, "cannot read the folder " + path);
    while (const dirent* item = readdir(listing)) {
      const std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      const std::string childPath = path + "/" + name;
      if (!IsSafeEntryName(name)) {  // it could not be unpacked again, nor found by the game
        closedir(listing);
        return Fail(error, childPath + " has a name an archive cannot hold (\\ or a drive letter)");
      }
      struct stat childInfo {};
      if (lstat(childPath.c_str(), &childInfo) != 0) {
        closedir(listing);
        return Fail(error, "cannot read " + childPath);
      }
      // lstat shows the link itself; stat then overwrites childInfo with its target, so the time
      // and type below are the target's. Refusing links to folders also keeps the scan from going
      // round in circles.
      if (S_ISLNK(childInfo.st_mode) && (stat(childPath.c_str(), &childInfo) != 0 || !S_ISREG(childInfo.st_mode))) {
        closedir(listing);
        return Fail(error, childPath + " is a link to something other than a file");
      }
      if (!S_ISREG(childInfo.st_mode) && !S_ISDIR(childInfo.st_mode)) {
        closedir(listing);
        return Fail(error, childPath + " is neither a file nor a folder");
      }
      PackNode child;
      child.name = name;
      child.directory = S_ISDIR(childInfo.st_mode);
      child.writeTime = FileTimeOf(childInfo);
      if (!child.directory) child.sourcePath = childPath;
      node->children.push_back(std::move(child));
    }
    closedir(listing);
    // Children are complete now, so pointers to them stay valid.
    for (PackNode& child : node->children) {
      if (child.directory) pending.emplace_back(path + "/" + child.name, &child);
    }
  }
  return true;
}

bool PackFolder(const std::string& folder, const std::string& archivePath, const PackOptions& options,
                std::string& error) {
  PackNode root;
  std::vector<uint8_t> archive;
  if (!ScanFolder(folder, root, error) || !BuildArchive(root, options, archive, error)) return false;
  // Lies in the same folder as the final file, so rename can replace an older archive in one step.
  const std::string partPath = archivePath + ".part";
  std::FILE* file = std::fopen(partPath.c_str(), "wb");
  if (!file) return Fail(error, "cannot write " + partPath);
  const bool written = std::fwrite(archive.data(), 1, archive.size(), file) == archive.size();
  // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed write.
  // The rename is tried only when both succeeded; otherwise the older archive stays untouched.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(partPath.c_str(), archivePath.c_str()) != 0) {
    std::remove(partPath.c_str());
    return Fail(error, "cannot write " + archivePath);
  }
  return true;
}
