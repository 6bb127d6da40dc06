/*
 * Collects named values during a run and joins them into one line of JSON. Values are encoded as
 * they are reported, so FormatReport only quotes the names and adds separators; with no fields it
 * gives "{}".
 */
#include "shell/headless_report.h"

#include <utility>
#include <vector>

namespace {

// Kept in the order the fields were first reported; values already JSON-encoded.
std::vector<std::pair<std::string, std::string>> fields;

std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char* hex = "0123456789abcdef";
      quoted += "\\u00";
      quoted += hex[(c >> 4) & 0xF];
      quoted += hex[c & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Reporting a name again replaces its value but keeps its place in the line.
void Set(const std::string& name, std::string encoded) {
  for (auto& field : fields) {
    if (field.first == name) {
      field.second = std::move(encoded);
      return;
    }
  }
  fields.emplace_back(name, std::move(encoded));
}

}  // namespace

void ReportField(const std::string& name, long value) { Set(name, std::to_string(value)); }
void ReportField(const std::string& name, const std::string& value) { Set(name, Quote(value)); }

std::string FormatReport() {
  std::string line = "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ", ";
    line += Quote(fields[i].first) + ": " + fields[i].second;
  }
  return line + "}";
}

void ClearReport() { fields.clear(); }
