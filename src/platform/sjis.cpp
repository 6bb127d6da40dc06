/*
 * Both conversions run one iconv loop that empties a 256-byte buffer into the result each round
 * and steps over input it cannot convert.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>

namespace {

std::string Convert(std::string_view input, const char* from, const char* to) {
  iconv_t converter = iconv_open(to, from);
  // When iconv cannot convert between the two encodings, the text comes back unconverted.
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(input);
  std::string output;
  output.reserve(input.size() * 2);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
    if (result == static_cast<size_t>(-1)) {
      // E2BIG only means the buffer is full: iconv has already moved in and inLeft past what it
      // converted, so the next round resumes there.
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: mark it and go on after its first byte.
      output.push_back('?');
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(converter);
  return output;
}

}  // namespace

std::string ShiftJisToUtf8(std::string_view shiftJis) { return Convert(shiftJis, "CP932", "UTF-8"); }
std::string Utf8ToShiftJis(std::string_view utf8) { return Convert(utf8, "UTF-8", "CP932"); }
