#include "manual_page.h"

#include <set>

#include "game/command_line.h"

namespace {

bool WordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Plain text as roff: backslashes and minus signs escaped, a line never starting with a request.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\') {
      escaped += "\\e";
    } else if (c == '-') {
      escaped += "\\-";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The words of `value`'s name ("N:PATH" gives N and PATH) that the help shows in italics.
std::set<std::string> ValueWords(const std::string& value) {
  std::set<std::string> words;
  std::string word;
  for (const char c : value + " ") {
    if (c >= 'A' && c <= 'Z') {
      word += c;
    } else {
      if (!word.empty()) words.insert(word);
      word.clear();
    }
  }
  return words;
}

// Help text as roff: option names in bold, the value's words in italics, one sentence a line.
std::string Render(const std::string& text, const std::set<std::string>& italic) {
  std::string roff;
  size_t i = 0;
  while (i < text.size()) {
    const bool wordStart = i == 0 || !WordCharacter(text[i - 1]);
    if (wordStart && text.compare(i, 2, "--") == 0 && i + 2 < text.size() && WordCharacter(text[i + 2]) &&
        (i == 0 || text[i - 1] != '-')) {
      size_t end = i + 2;
      while (end < text.size() && (WordCharacter(text[end]) || text[end] == '-')) ++end;
      roff += "\\fB" + Escape(text.substr(i, end - i)) + "\\fR";
      i = end;
      continue;
    }
    if (wordStart && WordCharacter(text[i])) {
      size_t end = i;
      while (end < text.size() && WordCharacter(text[end])) ++end;
      const std::string word = text.substr(i, end - i);
      roff += italic.count(word) ? "\\fI" + word + "\\fR" : Escape(word);
      i = end;
      continue;
    }
    // A sentence ends a line: ". " before a capital or a quote. Japanese stays on one line, where a
    // line break would show as a space.
    if (text.compare(i, 2, ". ") == 0 && i + 2 < text.size() &&
        ((text[i + 2] >= 'A' && text[i + 2] <= 'Z') || text[i + 2] == '\'' || text[i + 2] == '"')) {
      roff += ".\n";
      i += 2;
      continue;
    }
    roff += Escape(text.substr(i, 1));
    ++i;
  }
  // No line may start with a request's dot or quote.
  std::string lines;
  size_t start = 0;
  while (start < roff.size()) {
    size_t end = roff.find('\n', start);
    if (end == std::string::npos) end = roff.size();
    if (roff[start] == '.' || roff[start] == '\'') lines += "\\&";
    lines += roff.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return lines;
}

// An option's names in bold and its value in italics, as the tag of its paragraph.
std::string Tag(const CommandOption& option) {
  const std::string names = Escape(option.name) + (option.alias.empty() ? "" : ", " + Escape(option.alias));
  const std::string quoted = option.alias.empty() ? names : "\"" + names + "\"";
  if (option.value.empty()) return ".B " + quoted;
  return ".BI " + quoted + " \" " + Escape(option.value) + "\"";
}

}  // namespace

const std::vector<ManualPage>& ManualPages() {
  static const std::vector<ManualPage> pages = {{"suzukumo.6", false, "OPTIONS", "INPUT LOGS"},
                                                {"suzukumo.ja.6", true, "オプション", "入力ログ"}};
  return pages;
}

std::string ManualOptions(const std::vector<CommandOption>& options, bool japanese) {
  std::string body;
  for (const CommandOption& option : options) {
    body += ".TP\n" + Tag(option) + "\n" +
            Render(japanese ? option.helpJapanese : option.help, ValueWords(option.value));
  }
  return body;
}

std::string ManualInputLogs(bool japanese) {
  return Render(InputLogHelp(japanese), {"COUNT", "X", "Y", "BUTTONS", "KEYS"});
}

bool ReplaceManualSection(std::string& page, const std::string& heading, const std::string& body) {
  const std::string line = ".SH " + heading + "\n";
  size_t at = page.rfind(line, 0) == 0 ? 0 : page.find("\n" + line);
  if (at == std::string::npos) return false;
  if (at != 0) ++at;
  const size_t start = at + line.size();
  const size_t next = page.find("\n.SH ", start - 1);
  const size_t end = next == std::string::npos ? page.size() : next + 1;
  page.replace(start, end - start, body);
  return true;
}

bool WriteManualSections(std::string& page, const ManualPage& which) {
  CommandLine unused;
  return ReplaceManualSection(page, which.optionsHeading, ManualOptions(GameOptions(unused), which.japanese)) &&
         ReplaceManualSection(page, which.inputLogsHeading, ManualInputLogs(which.japanese));
}
