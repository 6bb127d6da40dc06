/*
 * Parses command lines and prints help from one table of rows. ReadCommandLine looks up each
 * argument, fetches the next one when the row names a value, and hands it to the row's `take`,
 * which checks and stores it. The row builders at the end make these closures, which keep plain
 * pointers to their targets, so the targets must outlive any use of the table. Values are stored
 * as they are read, so options before a failing one have already taken effect.
 */
#include "platform/option_table.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Only whole names match, so a value joined on with '=' is not split off. The first matching row
// wins. The check for an empty alias keeps an empty argument from matching a row that has none.
const CommandOption* FindOption(const std::vector<CommandOption>& options, const std::string& name) {
  for (const CommandOption& option : options) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

std::string Names(const CommandOption& option) {
  std::string names = option.name;
  if (!option.alias.empty()) names += ", " + option.alias;
  if (!option.value.empty()) names += " " + option.value;
  return names;
}

// %g drops trailing zeros, so a limit of 0.5 reads "0.5" in messages where std::to_string would
// give "0.500000".
std::string Decimal(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

}  // namespace

bool ReadCommandLine(int argc, const char* const* argv, int first, const std::vector<CommandOption>& options,
                     std::vector<std::string>* operands, std::string& error) {
  for (int i = first; i < argc; ++i) {
    const std::string argument = argv[i];
    const CommandOption* option = FindOption(options, argument);
    if (!option) {
      // A lone "-" or a negative number is an operand, not an option.
      const bool looksLikeOption = argument.size() > 1 && argument[0] == '-' &&
                                   !(argument[1] >= '0' && argument[1] <= '9');
      if (operands && !looksLikeOption) {
        operands->push_back(argument);
        continue;
      }
      error = "unknown option " + argument;
      return false;
    }
    std::string value;
    if (!option->value.empty()) {
      if (i + 1 >= argc) {
        error = argument + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, so a value may start with '-', and even
      // another option's name is consumed as the value.
      value = argv[++i];
      if (value.empty()) {
        error = argument + " needs a value, not an empty one";
        return false;
      }
    }
    if (!option->take(value, error)) return false;
  }
  return true;
}

std::string WrapText(const std::string& text, size_t width) {
  std::string wrapped;
  size_t lineLength = 0;
  size_t start = 0;
  while (start < text.size()) {
    // A quoted example stays on one line.
    const size_t quoteEnd = text[start] == '"' ? text.find('"', start + 1) : std::string::npos;
    // For a word that opens with a quote, the search for a space starts at the closing quote, so
    // spaces inside are kept and punctuation right after it stays attached. An unclosed quote is
    // treated as an ordinary word.
    size_t end = text.find(' ', quoteEnd == std::string::npos ? start : quoteEnd);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    // Runs of spaces give empty words, which are dropped, so they shrink to a single space or line
    // break.
    if (word.empty()) continue;
    // The 1 counts the joining space. At width 10, "abcd efghi" just fits, and a following "jk"
    // starts a new line. The first test keeps an overlong word from leaving an empty line before
    // it.
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      wrapped += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += ' ';
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
  }
  return wrapped;
}

// `width` must be greater than kColumn: the subtraction below is unsigned and would wrap to a huge
// width.
std::string OptionHelp(const std::vector<CommandOption>& options, size_t width) {
  constexpr size_t kIndent = 2;
  constexpr size_t kColumn = 22;  // where the help starts
  std::string help;
  for (const CommandOption& option : options) {
    const std::string names = std::string(kIndent, ' ') + Names(option);
    // Names may fill at most 21 columns with their indent, so a space always separates them from
    // the help; longer ones get a line of their own.
    if (names.size() + 1 <= kColumn) {
      help += names + std::string(kColumn - names.size(), ' ');
    } else {
      help += names + "\n" + std::string(kColumn, ' ');
    }
    for (const char c : WrapText(option.help, width - kColumn)) {
      help += c;
      // Lines that WrapText broke are indented to the help column, which is why the wrapping used
      // the narrower width.
      if (c == '\n') help += std::string(kColumn, ' ');
    }
    help += '\n';
  }
  return help;
}

// `value` is written only on success, so a caller's default survives a refusal.
bool ReadWholeNumber(const std::string& text, long lowest, long highest, long& value) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  // The limit of 18 digits keeps the sum within a 64-bit long without a check at each step;
  // leading zeros count toward it.
  if (digits.empty() || digits.size() > 18) return false;
  long magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  const long read = negative ? -magnitude : magnitude;
  if (read < lowest || read > highest) return false;
  value = read;
  return true;
}

// The empty value name tells ReadCommandLine not to consume another argument. `value` is what gets
// stored, so a row passing false can switch something off.
CommandOption FlagOption(const std::string& name, const std::string& help, bool* target, bool value) {
  return {name, "", "", help, "", [target, value](const std::string&, std::string&) {
            *target = value;
            return true;
          }};
}

CommandOption TextOption(const std::string& name, const std::string& valueName, const std::string& help,
                         std::string* target) {
  return {name, "", valueName, help, "", [target](const std::string& value, std::string&) {
            *target = value;
            return true;
          }};
}

// The closure copies the name, the limits and `store`, because it runs long after these parameters
// are gone.
CommandOption WholeOption(const std::string& name, const std::string& valueName, const std::string& help,
                          long lowest, long highest, const std::function<void(long)>& store) {
  return {name, "", valueName, help, "",
          [name, lowest, highest, store](const std::string& value, std::string& error) {
            long number = 0;
            if (!ReadWholeNumber(value, lowest, highest, number)) {
              error = name + " takes a whole number from " + std::to_string(lowest) + " to " +
                      std::to_string(highest) + ", not " + value;
              return false;
            }
            store(number);
            return true;
          }};
}

CommandOption WholeOption(const std::string& name, const std::string& valueName, const std::string& help,
                          long lowest, long highest, int* target) {
  // The range is checked as long before the cast, so `lowest` and `highest` must themselves fit in
  // an int.
  return WholeOption(name, valueName, help, lowest, highest,
                     [target](long number) { *target = static_cast<int>(number); });
}

CommandOption RealOption(const std::string& name, const std::string& valueName, const std::string& help,
                         double lowest, double highest, double* target) {
  return {name, "", valueName, help, "",
          [name, lowest, highest, target](const std::string& value, std::string& error) {
            char* end = nullptr;
            // strtod sets errno on a range error but never clears it, so an old value would look
            // like a failure.
            errno = 0;
            const double number = std::strtod(value.c_str(), &end);
            // The end pointer refuses trailing text as in "1.5x", and errno catches overflow as in
            // "1e999". The finite test is needed for "nan", which would slip through both range
            // comparisons. Spaces are searched for because strtod skips leading ones.
            if (errno != 0 || end != value.c_str() + value.size() || !std::isfinite(number) || number < lowest ||
                number > highest || value.find_first_of(" \t\n") != std::string::npos) {
              error = name + " takes a number from " + Decimal(lowest) + " to " + Decimal(highest) + ", not " + value;
              return false;
            }
            *target = number;
            return true;
          }};
}
