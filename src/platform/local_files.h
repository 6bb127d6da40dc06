#pragma once
// The small files the game keeps in its working directory (the save file and the settings), and
// other files named on the command line (input logs), read and written as raw bytes.
#include <cstddef>
#include <string>
#include <vector>

enum class LocalFileStatus {
  kRead,        // the whole file is in the buffer
  kMissing,     // nothing at that path (a link that points nowhere counts as nothing)
  kUnreadable,  // something is there but cannot be used: no permission, not a regular file, too
                // large, an I/O error; the reason says which
};

// Whole-file read of a regular file of at most maxBytes. Folders, devices, pipes and sockets are
// never read, so that a save named after /dev/zero or a FIFO cannot hang or swallow the game.
// The buffer is empty unless the result is kRead.
LocalFileStatus ReadLocalFile(const std::string& path, std::vector<unsigned char>& bytes, size_t maxBytes,
                              std::string& reason);

// Replaces the file as a whole: the bytes go to a temporary file beside it, which is flushed to disk
// and then renamed over the old one, so a crash or a full disk never leaves a half-written file.
// Each call writes its own temporary file, so two copies of the game saving at once never remove
// each other's. A symbolic link stays a link: the file it points to is replaced. The new file keeps the old one's
// permission bits. A path that holds something other than a regular file is left alone. False with
// a reason when anything fails; the old file is then left as it was.
bool ReplaceLocalFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason);

// Whether a file the program is asked to write (a screenshot, an input log) may be written there:
// not a folder, FIFO, device or socket (which would hang or swallow the output), and not one of the
// `kept` files (the save, the settings), also when reached through a link or another spelling of
// the path. False with the reason otherwise.
bool IsSafeOutputPath(const std::string& path, const std::vector<std::string>& kept, std::string& reason);

// Writes the file in place (made when missing, emptied first), refusing anything but a regular
// file, without waiting on a pipe. False with the reason when it could not be written completely.
bool WriteLocalFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason);

// Writes the bytes to a file of their own: `path` when nothing is there, else `path`-2, -3 and so
// on. Nothing that exists is replaced or followed (a link in the way counts as taken). The path
// written, or empty with the reason (a file cut short is removed).
std::string WriteNewLocalFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& reason);
