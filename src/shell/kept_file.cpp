/*
 * Reads and replaces a kept file while its KeptFile remembers what went wrong in this run. A
 * failed read blocks later writes, so ReadKeptFile should come first.
 */
#include "shell/kept_file.h"

#include "platform/run_options.h"
#include "platform/save_folder.h"
#include "shell/save_notice.h"

LocalFileStatus ReadKeptFile(KeptFile& file, std::vector<unsigned char>& bytes, size_t maxBytes, std::string& reason) {
  file.leftAlone = false;
  file.failureSaid = false;
  const LocalFileStatus status = ReadLocalFile(SaveFilePath(file.name), bytes, maxBytes, reason);
  // A missing file does not set the flag, so a later save can create it.
  if (status == LocalFileStatus::kUnreadable) {
    file.leftAlone = true;
    ReportProblem("cannot read " + SaveFilePath(file.name) + " (" + reason + "); " + file.insteadOfIt +
                  ", the file is left as it is and " + file.notSaved + " this run");
  }
  return status;
}

bool WriteKeptFile(KeptFile& file, const std::vector<unsigned char>& bytes) {
  if (file.leftAlone) return false;
  std::string reason;
  if (ReplaceLocalFile(SaveFilePath(file.name), bytes, reason)) return true;
  // Later saves are still tried, but only the first failure is reported, even if one succeeds in
  // between.
  if (file.failureSaid) return false;
  file.failureSaid = true;
  ReportProblem("cannot save " + SaveFilePath(file.name) + " (" + reason + "); " + file.lostOnFailure);
  NoteSaveProblem(std::string(file.name) + " (" + reason + ")");
  return false;
}
