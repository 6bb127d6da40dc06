/*
 * Reads the user's language settings from the environment and, through the C library, the
 * character set of their locale.
 */
#include "platform/locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

std::array<std::string, 4> LocaleVariables() {
  std::array<std::string, 4> values;
  const char* names[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  for (size_t i = 0; i < values.size(); ++i) {
    const char* value = std::getenv(names[i]);
    // getenv gives null for an unset variable, which a std::string must not be assigned from.
    values[i] = value ? value : "";
  }
  return values;
}

bool LocaleShowsUnicode() {
  // Asks the C library under the user's locale, then puts the program's own locale back.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because the next setlocale call may overwrite the string that current points to.
  const std::string kept = current ? current : "C";
  bool unicode = false;
  if (std::setlocale(LC_CTYPE, "")) {
    const char* codeset = nl_langinfo(CODESET);
    unicode = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, kept.c_str());
  return unicode;
}
