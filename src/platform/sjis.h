#pragma once
// Conversions between Shift-JIS (as Windows code page 932) and UTF-8. The dialogue scripts are
// Shift-JIS files; everything the game draws as text is UTF-8, and the dialogue reader converts each
// line once, as it is read. Bytes that do not convert become "?".
#include <string>
#include <string_view>

std::string ShiftJisToUtf8(std::string_view shiftJis);
std::string Utf8ToShiftJis(std::string_view utf8);
