#pragma once
// Command lines read through one table of options. Each row names an option, the name of its value,
// what it does and what it sets; the parser, the help text and the manual page are all written from
// the rows, so that none of them can list an option the others lack. The game and every tool read
// their command lines this way.
#include <functional>
#include <string>
#include <vector>

struct CommandOption {
  std::string name;           // "--stage"
  std::string alias;          // another name for it ("-h"), or empty
  std::string value;          // the value's name ("A-S"); empty for an option that takes none
  std::string help;           // what it does, in English sentences
  std::string helpJapanese;   // the same in Japanese, for the Japanese manual page (empty in tools)
  // Takes the option's value (empty for an option that takes none); false with a message when the
  // value cannot be used.
  std::function<bool(const std::string& value, std::string& error)> take;
};

// Reads argv[first] to argv[argc - 1] against `options`. Every argument that is not an option goes
// to `operands`, in order; without `operands` it is refused as an unknown option. False with a
// message for an unknown option, a missing or empty value, or a value its option refuses.
bool ReadCommandLine(int argc, const char* const* argv, int first, const std::vector<CommandOption>& options,
                     std::vector<std::string>* operands, std::string& error);

// The options as help text: each option's names and value, then its help in a column of its own,
// the whole at most `width` columns wide.
std::string OptionHelp(const std::vector<CommandOption>& options, size_t width = 100);
// `text` wrapped at spaces to lines of at most `width` characters (a longer word or a quoted example
// keeps a line of its own).
std::string WrapText(const std::string& text, size_t width);

// Rows for the tools' usual kinds of values: each checks its value and stores it.
CommandOption FlagOption(const std::string& name, const std::string& help, bool* target, bool value = true);
CommandOption TextOption(const std::string& name, const std::string& valueName, const std::string& help,
                         std::string* target);
// A whole number from `lowest` to `highest`, written in decimal digits (a leading '-' for below 0).
CommandOption WholeOption(const std::string& name, const std::string& valueName, const std::string& help,
                          long lowest, long highest, const std::function<void(long)>& store);
CommandOption WholeOption(const std::string& name, const std::string& valueName, const std::string& help,
                          long lowest, long highest, int* target);
// A decimal number from `lowest` to `highest`.
CommandOption RealOption(const std::string& name, const std::string& valueName, const std::string& help,
                         double lowest, double highest, double* target);

// The value of a run of decimal digits (an optional leading '-', no spaces, no '+') from `lowest` to
// `highest`; false for anything else.
bool ReadWholeNumber(const std::string& text, long lowest, long highest, long& value);
