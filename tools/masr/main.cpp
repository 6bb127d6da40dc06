// masr: packs a folder into an archive, lists an archive, unpacks one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "masr/archive_unpack.h"
#include "masr/archive_writer.h"
#include "platform/archive_reader.h"
#include "platform/option_table.h"
#include "shell/archive_key.h"

namespace {

constexpr const char* kSynopsis =
    "usage: masr pack [--key KEY | --no-key] [--version 0-3] [--store] FOLDER OUT.masr\n"
    "       masr list [--key KEY] ARCHIVE\n"
    "       masr unpack [--key KEY] ARCHIVE FOLDER\n";

// The table writes parsed values straight into `options` through pointers and a captured
// reference, so `options` must outlive the table and every use of it.
std::vector<CommandOption> Options(PackOptions& options) {
  return {TextOption("--key", "KEY", "The archive key (default: the game's).", &options.key),
          FlagOption("--no-key", "Write an unencrypted archive; those are read whatever the key.", &options.encrypt,
                     false),
          {"--version", "", "0-3", "The archive version to write (3); versions 0 and 1 cannot hold compressed files.",
           "",
           [&options](const std::string& value, std::string& error) {
             // Exactly one digit passes: "3" gives 3, while "03", "4" and an empty value are
             // refused. This keeps the subtraction below within 0 to 3.
             if (value.size() != 1 || value[0] < '0' || value[0] > '3') {
               error = "--version takes 0 to 3";
               return false;
             }
             options.version = static_cast<uint16_t>(value[0] - '0');
             return true;
           }},
          FlagOption("--store", "Keep every file uncompressed.", &options.compress, false)};
}

std::string UsageText() {
  // The help needs only the table's texts, but Options must have something to point at.
  PackOptions unused;
  return kSynopsis + OptionHelp(Options(unused));
}

// Exit code 2 marks a wrong command line; Failed returns 1 for work that could not be done.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "masr: %s\n%s", problem.c_str(), UsageText().c_str());
  return 2;
}

int Failed(const std::string& what, const std::string& reason) {
  std::fprintf(stderr, "masr: %s: %s\n", what.c_str(), reason.c_str());
  return 1;
}

// Reports the failure itself, so callers only return 1. Reading takes just the key string: the
// encrypt setting plays no part here.
bool OpenForReading(const std::string& path, const std::string& key, Archive& archive) {
  std::string error;
  if (OpenArchiveFile(path, MakeArchiveKey(key), archive, error)) return true;
  Failed(path, "not a usable archive (" + error + ")");
  return false;
}

int List(const std::string& path, const std::string& key) {
  Archive archive;
  if (!OpenForReading(path, key, archive)) return 1;
  std::printf("version %u\n", archive.header.version);
  // Folders have no sizes to show, so dashes fill those columns and a slash ends the path.
  ForEachArchiveEntry(archive, [](const std::string& entryPath, const ArchiveEntryInfo& info) {
    if (info.directory) {
      std::printf("%10s %10s %-6s %s/\n", "-", "-", "folder", entryPath.c_str());
    } else {
      std::printf("%10u %10u %-6s %s\n", info.size, info.storedSize, info.compressed ? "packed" : "plain",
                  entryPath.c_str());
    }
  });
  CloseArchive(archive);
  return 0;
}

int Unpack(const std::string& path, const std::string& key, const std::string& folder) {
  Archive archive;
  if (!OpenForReading(path, key, archive)) return 1;
  std::string error;
  const bool ok = UnpackArchive(archive, folder, error);
  // Closed on success and failure alike; the reason is a separate string and can still be printed
  // afterwards.
  CloseArchive(archive);
  return ok ? 0 : Failed(path, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no command");
  const std::string command = argv[1];
  PackOptions options;
  // Set before the command line is read, so that --key replaces it.
  options.key = kGameArchiveKey;
  std::vector<std::string> operands;
  std::string error;
  // Reading starts at argument 2, past the program name and the command. All commands share one
  // option table, though list and unpack use only the key from it.
  if (!ReadCommandLine(argc, argv, 2, Options(options), &operands, error)) return Usage(error);
  if (command == "pack" && operands.size() == 2) {
    if (!PackFolder(operands[0], operands[1], options, error)) return Failed(operands[1], error);
    return 0;
  }
  if (command == "list" && operands.size() == 1) return List(operands[0], options.key);
  if (command == "unpack" && operands.size() == 2) return Unpack(operands[0], options.key, operands[1]);
  if (command == "--help" || command == "-h") {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  // Reached by an unknown command and also by a known one with the wrong number of operands, such
  // as pack with a folder but no output.
  return Usage("cannot use this command line");
}
