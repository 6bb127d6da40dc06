/*
 * Loads one data file with the loader its extension calls for and sums up the outcome as a short
 * text: "missing", an image's size, "sound" or a count of lines. What was loaded is released again
 * before a successful result is returned.
 */
#include "game/data_probe.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/files.h"
#include "platform/images.h"
#include "platform/sound.h"

namespace {

// Without a dot the result is empty, and the file is then read as text.
std::string LowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

std::string ProbeDataFile(const std::string& path) {
  const std::string extension = LowerExtension(path);
  if (extension == "png") {
    const int image = LoadImage(path.c_str());
    int width = 0, height = 0;
    if (image < 0 || GetImageSize(image, &width, &height) != 0) return "missing";
    DeleteImage(image);
    return "image " + std::to_string(width) + "x" + std::to_string(height);
  }
  if (extension == "wav" || extension == "mp3" || extension == "ogg") {
    const int sound = LoadSound(path.c_str(), 1);
    if (sound <= 0) return "missing";
    DeleteSound(sound);
    return "sound";
  }
  const int file = OpenFile(path.c_str());
  if (file == 0) return "missing";
  std::vector<char> line(4096);
  // An empty line, length 0, still counts.
  int lines = 0;
  while (ReadLine(line.data(), static_cast<int>(line.size()), file) >= 0) ++lines;
  CloseFile(file);
  return "lines " + std::to_string(lines);
}
