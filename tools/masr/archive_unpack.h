#pragma once
// Unpacking an archive into a folder, refusing any stored name that could reach outside it.
#include <string>

#include "platform/archive_reader.h"

// True for a name that is safe as one path component: not empty, not "." or "..", no "/", no "\"
// outside a two-byte Shift-JIS character, no drive letter.
bool IsSafeEntryName(const std::string& name);
// Writes every folder and file of the archive below `folder` (made with its parents when missing).
// Never follows a link it finds there. False with a reason at the first refused name or damaged file.
bool UnpackArchive(const Archive& archive, const std::string& folder, std::string& error);
