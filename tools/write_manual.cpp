// write_manual: writes the manual pages' OPTIONS and INPUT LOGS sections in packaging/ from the
// game's option table and input log format, leaving the rest of each page as it is.
//   write_manual PACKAGING-FOLDER
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "manual_page.h"
#include "platform/option_table.h"

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  std::string error;
  if (!ReadCommandLine(argc, argv, 1, {}, &operands, error) || operands.size() != 1) {
    std::fprintf(stderr, "%s%s", error.empty() ? "" : ("write_manual: " + error + "\n").c_str(),
                 "usage: write_manual PACKAGING-FOLDER\n");
    return 2;
  }
  for (const ManualPage& which : ManualPages()) {
    const std::string path = operands[0] + "/" + which.file;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    if (!in || !WriteManualSections(page, which)) {
      std::fprintf(stderr, "write_manual: %s: cannot read it, or it lacks the %s or %s section\n", path.c_str(),
                   which.optionsHeading.c_str(), which.inputLogsHeading.c_str());
      return 1;
    }
    if (page == text.str()) continue;
    std::ofstream out(path, std::ios::binary);
    if (!(out << page)) {
      std::fprintf(stderr, "write_manual: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("write_manual: wrote %s\n", path.c_str());
  }
  return 0;
}
