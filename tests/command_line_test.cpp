// The one table of options: what it reads, the help it writes, and the manual pages written from it.
#include <gtest/gtest.h>

#include <sstream>

#include "game/command_line.h"
#include "manual_page.h"
#include "platform/option_table.h"
#include "support/test_support.h"

namespace {

// The options of a typical tool: a flag, a bounded whole number, a number, a text.
struct ToolSettings {
  bool jets = true;
  int seed = 1;
  double care = 0.5;
  std::string log;
};

std::vector<CommandOption> ToolOptions(ToolSettings& settings) {
  return {FlagOption("--no-jets", "never fire the jets", &settings.jets, false),
          WholeOption("--seed", "N", "the search's seed", -5, 1000, &settings.seed),
          RealOption("--care", "W", "the worth of health", 0, 10, &settings.care),
          TextOption("--input", "LOG", "start from this log", &settings.log)};
}

}  // namespace

TEST(OptionTable, ReadsValuesChecksThemAndKeepsOperandsInOrder) {
  const struct {
    std::vector<const char*> args;
    std::string error;  // empty when the line is read
    std::vector<std::string> operands;
    int seed;
    double care;
  } cases[] = {
      {{"tool", "out.log", "--seed", "17", "2-1"}, "", {"out.log", "2-1"}, 17, 0.5},
      {{"tool", "--care", "2.25", "--seed", "-5"}, "", {}, -5, 2.25},
      {{"tool", "-"}, "", {"-"}, 1, 0.5},  // a lone "-" (standard input or output) is an operand
      {{"tool", "-3"}, "", {"-3"}, 1, 0.5},
      {{"tool", "--seed", "1001"}, "--seed takes a whole number from -5 to 1000, not 1001", {}, 1, 0.5},
      {{"tool", "--seed", "-6"}, "--seed takes a whole number from -5 to 1000, not -6", {}, 1, 0.5},
      {{"tool", "--seed", "+3"}, "--seed takes a whole number from -5 to 1000, not +3", {}, 1, 0.5},
      {{"tool", "--seed", " 3"}, "--seed takes a whole number from -5 to 1000, not  3", {}, 1, 0.5},
      {{"tool", "--seed", "3x"}, "--seed takes a whole number from -5 to 1000, not 3x", {}, 1, 0.5},
      {{"tool", "--seed", "99999999999999999999"},
       "--seed takes a whole number from -5 to 1000, not 99999999999999999999", {}, 1, 0.5},
      {{"tool", "--care", "nan"}, "--care takes a number from 0 to 10, not nan", {}, 1, 0.5},
      {{"tool", "--care", "1e999"}, "--care takes a number from 0 to 10, not 1e999", {}, 1, 0.5},
      {{"tool", "--care", "2 "}, "--care takes a number from 0 to 10, not 2 ", {}, 1, 0.5},
      {{"tool", "--care", "-0.5"}, "--care takes a number from 0 to 10, not -0.5", {}, 1, 0.5},
      {{"tool", "--seed"}, "--seed needs a value", {}, 1, 0.5},
      {{"tool", "--input", ""}, "--input needs a value, not an empty one", {}, 1, 0.5},
      {{"tool", "--sed", "3"}, "unknown option --sed", {}, 1, 0.5},
      {{"tool", "-x"}, "unknown option -x", {}, 1, 0.5},
  };
  for (const auto& c : cases) {
    ToolSettings settings;
    std::vector<std::string> operands;
    std::string error;
    const bool read = ReadCommandLine(static_cast<int>(c.args.size()), c.args.data(), 1, ToolOptions(settings),
                                      &operands, error);
    const std::string line = c.args.size() > 1 ? std::string(c.args[1]) : "";
    EXPECT_EQ(read, c.error.empty()) << line << ": " << error;
    EXPECT_EQ(error, c.error) << line;
    if (!read) continue;
    EXPECT_EQ(operands, c.operands) << line;
    EXPECT_EQ(settings.seed, c.seed) << line;
    EXPECT_EQ(settings.care, c.care) << line;
  }
}

TEST(OptionTable, TheGameTakesNoOperands) {
  const char* args[] = {"suzukumo", "--window", "stray"};
  CommandLine line;
  std::string error;
  EXPECT_FALSE(ParseCommandLine(3, args, line, error));
  EXPECT_EQ(error, "unknown option stray");
}

// Every line of the help fits a 100-column terminal; every option is described in both languages,
// the English in ASCII.
TEST(OptionTable, TheHelpFitsItsWidth) {
  std::istringstream help(UsageText());
  for (std::string text; std::getline(help, text);) EXPECT_LE(text.size(), 100u) << text;
  CommandLine unused;
  for (const CommandOption& option : GameOptions(unused)) {
    // The English manual page is read on terminals without a UTF-8 locale.
    for (const unsigned char c : option.help) EXPECT_LT(c, 0x80) << option.name;
    EXPECT_FALSE(option.helpJapanese.empty()) << option.name;
  }
}

// The manual pages say what the option table and the input log format say: after a change to
// either, build/tools/write_manual packaging rewrites their sections.
TEST(ManualPages, TheirOptionsAndInputLogsAreWrittenFromTheTables) {
  for (const ManualPage& which : ManualPages()) {
    const std::string page = ReadFile(std::string(SUZUKUMO_PACKAGING) + "/" + which.file);
    std::string written = page;
    ASSERT_TRUE(WriteManualSections(written, which)) << which.file;
    EXPECT_EQ(written, page) << which.file
                             << " differs from the option table: run build/tools/write_manual packaging";
  }
}

TEST(ManualPages, ASectionIsReplacedUpToTheNextHeadingOnly) {
  const struct {
    std::string page;
    std::string heading;
    bool found;
    std::string replaced;
  } cases[] = {
      {".SH A\nold\n.SH B\nkept\n", "A", true, ".SH A\nnew\n.SH B\nkept\n"},
      {".SH B\nkept\n.SH A\nold\nold\n", "A", true, ".SH B\nkept\n.SH A\nnew\n"},
      {".SH A\n.SH B\nkept\n", "A", true, ".SH A\nnew\n.SH B\nkept\n"},
      {".SH AB\nkept\n", "A", false, ".SH AB\nkept\n"},
      {".SH B\n.SH A more\nkept\n", "A", false, ".SH B\n.SH A more\nkept\n"},
  };
  for (const auto& c : cases) {
    std::string page = c.page;
    EXPECT_EQ(ReplaceManualSection(page, c.heading, "new\n"), c.found) << c.page;
    EXPECT_EQ(page, c.replaced) << c.page;
  }
}
