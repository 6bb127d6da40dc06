/*
 * Wraps the option table's reader so that the tools share one usage text, one set of exit codes
 * and a common --help. ReadToolCommandLine adds the help row to a copy of the tool's options,
 * reads the line, then checks the number of operands. The option rows keep pointers to the
 * caller's variables, which must therefore live until the line has been read.
 */
#include "tool_options.h"

#include <cstdio>

namespace {

// The first synopsis follows "usage: " and later ones are indented by the same seven characters,
// so that the tool names line up.
std::string Usage(const ToolCommandLine& line) {
  std::string usage;
  for (const std::string& synopsis : line.synopses) {
    usage += (usage.empty() ? "usage: " : "       ") + line.tool + " " + synopsis + "\n";
  }
  return usage + OptionHelp(line.options);
}

}  // namespace

int ReadToolCommandLine(const ToolCommandLine& line, int argc, const char* const* argv, int first,
                        std::vector<std::string>& operands, size_t fewest, size_t most) {
  bool help = false;
  std::vector<CommandOption> options = line.options;
  options.push_back(FlagOption("--help", "Show this help.", &help));
  options.back().alias = "-h";
  // Errors are reported with this copy rather than with the caller's line, so that the usage lists
  // --help too.
  ToolCommandLine withHelp{line.tool, line.synopses, options};
  std::string error;
  operands.clear();
  if (!ReadCommandLine(argc, argv, first, options, &operands, error)) return ToolUsageError(withHelp, error);
  // Help comes before the operand count, so that --help alone works for a tool that needs
  // operands.
  if (help) {
    std::fputs(Usage(withHelp).c_str(), stdout);
    return 0;
  }
  if (operands.size() < fewest || operands.size() > most) {
    // With fewest 1, most 2 and three operands given, the message reads "takes 1 to 2 operands,
    // not 3".
    const std::string wanted = std::to_string(fewest) + (most == fewest ? "" : " to " + std::to_string(most));
    return ToolUsageError(withHelp, "takes " + wanted + (most == 1 ? " operand" : " operands") + ", not " +
                                        std::to_string(operands.size()));
  }
  return -1;
}

int ToolUsageError(const ToolCommandLine& line, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n%s", line.tool.c_str(), problem.c_str(), Usage(line).c_str());
  return 2;
}

CommandOption CharacterOption(int* character) {
  return WholeOption("--character", "N", "The character: 1 the heroine, 2 her double, 3 the elder, 4 the fragile heroine.",
                     1, 4, character);
}

// The setter lambda converts the long that was read to the unsigned target; it captures the
// pointer by value, so only the caller's variable has to outlive this call.
CommandOption SeedOption(unsigned* seed) {
  return WholeOption("--seed", "N", "The seed of the random choices.", 0, 4294967295L,
                     [seed](long value) { *seed = static_cast<unsigned>(value); });
}

CommandOption BeamOption(size_t* beam) {
  return WholeOption("--beam", "N", "How many runs the search keeps at each step.", 1, 1000000,
                     [beam](long value) { *beam = static_cast<size_t>(value); });
}

CommandOption TriesOption(int* tries) {
  return WholeOption("--tries", "N", "How many moves it tries from each kept run.", 1, 1000000, tries);
}

CommandOption FramesOption(int* frames) {
  return WholeOption("--frames", "N", "The most frames a run may take.", 1, 100000000, frames);
}

// The last argument is the value the flag stores, so the caller's variable should start out true.
CommandOption NoJetsOption(bool* jets) { return FlagOption("--no-jets", "Never fire the jets.", jets, false); }

// The exit code from ToolUsageError is dropped here, so the caller has to return 2 itself when
// this gives false.
bool ReadStageOperand(const ToolCommandLine& line, const std::string& text, StageId& id) {
  if (ParseStageId(text, id)) return true;
  ToolUsageError(line, "not a stage: " + text + " (AREA-STAGE, area 1 to 8 and stage 1 to 4)");
  return false;
}
