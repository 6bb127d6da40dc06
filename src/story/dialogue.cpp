#include "story/dialogue.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/files.h"
#include "platform/images.h"
#include "platform/sjis.h"
#include "platform/text.h"
#include "shell/language.h"
#include "story/portraits.h"

namespace {

struct Keyword {
  const char* tag;  // UTF-8
  int faceId;
  const char* speaker;  // UTF-8
  const char* englishSpeaker;
};

constexpr std::array<Keyword, 13> kKeywords = {{
    {"はじめちゃん", 0, "鈴雲一", "Hajime"},
    {"はじめちゃん怒り", 1, "鈴雲一", "Hajime"},
    {"はじめちゃん呆れ", 2, "鈴雲一", "Hajime"},
    {"はじめちゃん驚き", 3, "鈴雲一", "Hajime"},
    {"はじめくん", 10, "鈴雲一", "Hajime"},
    {"はじめくん呆れ", 11, "鈴雲一", "Hajime"},
    {"長老", 20, "長老", "Elder"},
    {"長老断言", 21, "長老", "Elder"},
    {"長老焦り", 22, "長老", "Elder"},
    {"敵", 30, "敵忍者", "Ninja"},
    {"敵きゅん", 31, "敵忍者", "Ninja"},
    {"敵ばたんきゅー", 32, "敵忍者", "Ninja"},
    {"Empty", -1, "", ""},
}};

// The keyword tags in Shift-JIS, converted once: tags are compared with the bytes of the file as
// they are, so a tag in broken Shift-JIS can never match by accident after conversion.
const std::array<std::string, kKeywords.size()>& ShiftJisKeywordTags() {
  static const std::array<std::string, kKeywords.size()> tags = [] {
    std::array<std::string, kKeywords.size()> converted;
    for (size_t i = 0; i < kKeywords.size(); ++i) converted[i] = Utf8ToShiftJis(kKeywords[i].tag);
    return converted;
  }();
  return tags;
}

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The longest start of `text` of at most `limit` bytes that does not split a two-byte character.
// A lead byte with nothing after it counts as one byte, as the line reader treats it.
std::string_view CutAtCharacter(std::string_view text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    const bool pair = IsShiftJisLead(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
    const size_t width = pair ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return text.substr(0, end);
}

bool IsTagLine(const char* line) { return line[0] == '<'; }

}  // namespace

void ApplyTag(TalkPage& page, const char* line) {
  if (!line || !IsTagLine(line)) return;
  // ">" (0x3E) is never the second byte of a Shift-JIS character, so a plain byte search is safe.
  const char* close = std::strchr(line, '>');
  if (!close) return;
  const std::string_view tag(line + 1, static_cast<size_t>(close - (line + 1)));
  if (tag.empty()) return;
  const auto& keywordTags = ShiftJisKeywordTags();
  for (size_t i = 0; i < kKeywords.size(); ++i) {
    if (tag == keywordTags[i]) {
      page.faceId = kKeywords[i].faceId;
      page.speakerName = InGameLanguage(kKeywords[i].speaker, kKeywords[i].englishSpeaker);
      return;
    }
  }
  // Any other name is shown as it is, cut to what the name field holds; the portrait stays.
  page.speakerName = ShiftJisToUtf8(CutAtCharacter(tag, kSpeakerNameBytes));
}

int LoadNextPage(TalkPage& page) {
  if (page.finished || IsEndOfFile(page.scriptFile)) return 1;
  for (std::string& line : page.lines) line.clear();
  if (!page.pendingTag.empty()) {
    ApplyTag(page, page.pendingTag.c_str());
    page.pendingTag.clear();
  }
  char buffer[kTalkLineBytes + 1];
  int slot = 0;
  while (slot < kTalkLineCount) {
    if (ReadLine(buffer, sizeof buffer, page.scriptFile) < 0) break;
    if (!IsTagLine(buffer)) {
      page.lines[slot++] = ShiftJisToUtf8(buffer);
    } else if (slot == 0) {
      ApplyTag(page, buffer);  // tags opening a page apply at once; the next line is still slot 0
    } else {
      page.pendingTag = buffer;  // a tag after text closes the page
      break;
    }
    if (IsEndOfFile(page.scriptFile)) break;
  }
  if (IsEndOfFile(page.scriptFile)) {
    page.finished = true;
    page.pendingTag.clear();  // a tag at the very end has no page to open
  }
  return 0;
}

void OpenTalkScript(TalkPage& page, const char* path) {
  CloseTalkScript(page);
  page.finished = false;
  page.pendingTag.clear();
  page.speakerName.clear();
  for (std::string& line : page.lines) line.clear();
  page.scriptFile = path ? OpenFile(path) : 0;
}

void CloseTalkScript(TalkPage& page) {
  if (page.scriptFile != 0) CloseFile(page.scriptFile);
  page.scriptFile = 0;
}

void DrawTalkPortrait(const TalkPage& page) {
  if (page.faceId == -1) return;
  DrawImage(0, 400, GetPortrait(page.faceId % 10, page.faceId / 10), 1);
}

void DrawTalkWords(const TalkPage& page) {
  SetFontType(2);
  SetFontSize(24);
  SetFontThickness(6);
  const unsigned black = MakeColor(0, 0, 0);
  const int nameWidth = MeasureText(page.speakerName.c_str(), -1);
  DrawText(90 - nameWidth / 2, 360, page.speakerName.c_str(), black, 0);
  for (int k = 0; k < kTalkLineCount; ++k) DrawText(223, 430 + 40 * k, page.lines[k].c_str(), black, 0);
}

void DrawTalkText(const TalkPage& page) {
  DrawTalkPortrait(page);
  DrawTalkWords(page);
}

bool TalkAdvanceWanted(int leftFrames, int rightFrames) {
  return leftFrames == 1 || (leftFrames > 0 && rightFrames > 0);
}
