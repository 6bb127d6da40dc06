#pragma once
// The one-line JSON summary a headless run prints at exit. Scenes add their fields as they run.
#include <string>

void ReportField(const std::string& name, long value);
void ReportField(const std::string& name, const std::string& value);
std::string FormatReport();
void ClearReport();
