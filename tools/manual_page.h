#pragma once
// The manual pages' sections that the program's own tables describe: OPTIONS from the option table,
// INPUT LOGS from the input log format. tools/write_manual writes them into packaging/, and the test
// suite checks that the pages there still say what the tables say.
#include <string>
#include <vector>

#include "platform/option_table.h"

// A manual page and the sections written into it.
struct ManualPage {
  std::string file;          // the page's file name in packaging/
  bool japanese = false;
  std::string optionsHeading;
  std::string inputLogsHeading;
};
const std::vector<ManualPage>& ManualPages();

// The body of the OPTIONS section (everything after its .SH line) for these options.
std::string ManualOptions(const std::vector<CommandOption>& options, bool japanese);
// The body of the INPUT LOGS section.
std::string ManualInputLogs(bool japanese);
// `page` with the body of the section headed `heading` (up to the next .SH line or the end) replaced
// by `body`; false when the page has no such section.
bool ReplaceManualSection(std::string& page, const std::string& heading, const std::string& body);
// `page` with both sections written from the tables; false when it lacks one.
bool WriteManualSections(std::string& page, const ManualPage& which);
