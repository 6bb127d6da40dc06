#pragma once
// The dialogue script reader. A script under "dat\txt\" is Shift-JIS text with CR LF line ends, read
// page by page: up to four text lines under the current speaker. A line starting with "<" is a tag
// line; "<name>" changes the speaker, and for the names of the keyword table also the portrait.
// Text is kept as UTF-8, converted once as each line is read.
#include <string>

constexpr int kTalkLineCount = 4;
// Bytes of a script line, as the 128-byte line buffer holds them with its terminator.
constexpr int kTalkLineBytes = 127;
// Shift-JIS bytes of a speaker name, as the 20-byte name holds them with its terminator.
constexpr int kSpeakerNameBytes = 19;

struct TalkPage {
  int faceId = -1;                   // portrait: group faceId / 10, picture faceId % 10; -1 none
  std::string speakerName;           // UTF-8 of at most 19 Shift-JIS bytes
  std::string lines[kTalkLineCount]; // UTF-8
  int scriptFile = 0;                // OpenFile handle, 0 = none
  bool finished = false;             // the end of the script has been read
  std::string pendingTag;            // the raw tag line that closed the page, applied on the next one
};

// Interprets one tag line as read from the file (Shift-JIS bytes). The tag text between the leading
// "<" and the first ">" is compared byte for byte with the keywords; any other non-empty text becomes
// the speaker name and keeps the portrait. A line without ">" or with an empty tag changes nothing.
void ApplyTag(TalkPage& page, const char* line);

// Fills the next page. 0 when a page was filled, 1 when the script has nothing more.
int LoadNextPage(TalkPage& page);

// Opens a script for a new talk: closes any script still open, clears finished, pendingTag,
// speakerName and lines; faceId is left as it is. A missing file leaves scriptFile 0, so the first
// page load ends the talk.
void OpenTalkScript(TalkPage& page, const char* path);
void CloseTalkScript(TalkPage& page);

// The talk layout: portrait at (0, 400), the name centred on x = 90 at y = 360, the four lines at
// x = 223 from y = 430 in steps of 40; black, 24 px anti-aliased text. The caller draws the frame.
void DrawTalkText(const TalkPage& page);
// The two halves of DrawTalkText, for layouts that draw something between portrait and text.
void DrawTalkPortrait(const TalkPage& page);
void DrawTalkWords(const TalkPage& page);

// The advance rule of every talk loop: the left button newly pressed, or both buttons held
// (which turns one page per frame).
bool TalkAdvanceWanted(int leftFrames, int rightFrames);
