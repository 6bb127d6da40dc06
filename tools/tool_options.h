#pragma once
// The tools' command lines, read through the game's option table (platform/option_table.h): each
// tool lists its options as rows, and a bad line or --help prints the same usage with every option.
#include <string>
#include <vector>

#include "platform/option_table.h"
#include "stage_id.h"

// A tool's command line: its name, one synopsis line per way of calling it (after the name, with
// the operands it takes), and its options.
struct ToolCommandLine {
  std::string tool;
  std::vector<std::string> synopses;
  std::vector<CommandOption> options;
};

// Reads argv[first...] into the options and `operands`, which must number `fewest` to `most`.
// Returns -1 to go on, or the exit code to end with: 0 after printing the help for --help, 2 after
// naming the fault and printing the usage on standard error.
int ReadToolCommandLine(const ToolCommandLine& line, int argc, const char* const* argv, int first,
                        std::vector<std::string>& operands, size_t fewest, size_t most);
// Names `problem` and prints the usage on standard error; returns 2, the exit code for it.
int ToolUsageError(const ToolCommandLine& line, const std::string& problem);

// Rows the searches and bots share.
CommandOption CharacterOption(int* character);
CommandOption SeedOption(unsigned* seed);
CommandOption BeamOption(size_t* beam);
CommandOption TriesOption(int* tries);
CommandOption FramesOption(int* frames);
CommandOption NoJetsOption(bool* jets);
// AREA-STAGE, as an operand; false after naming the fault (the tool then exits with 2).
bool ReadStageOperand(const ToolCommandLine& line, const std::string& text, StageId& id);
