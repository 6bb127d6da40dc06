#pragma once
// What the user's locale says, for choosing the game's language and the words of the start-up
// question.
#include <array>
#include <string>

// The locale variables in the order desktop programs read them for the language of their messages:
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG (empty when not set).
std::array<std::string, 4> LocaleVariables();

// Whether the user's locale can show text beyond ASCII (its character set is UTF-8). A message box
// in Japanese under the POSIX locale shows nothing at all.
bool LocaleShowsUnicode();
