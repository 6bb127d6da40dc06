/*
 * Gives the tests scratch folders, generated files and runs of a program as a child process. Paths
 * from ScratchFolder feed the writers, and RunGameBinary prepares an environment for RunProgram,
 * which returns the exit code and captured output. JsonField and JsonNumber then pick values out
 * of that output. UseHeadlessPlatform is the counterpart for code run inside the test process
 * itself, and changes that process's environment and options.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "game/wiring.h"
#include "platform/run_options.h"
#include "platform/screen.h"

extern char** environ;

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "suzukumo-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::File(const std::string& relative) const {
  // The argument must not start with "/": joining an absolute path would drop the scratch folder.
  const std::filesystem::path full = std::filesystem::path(path) / relative;
  std::filesystem::create_directories(full.parent_path());
  return full.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

// A file that cannot be opened gives "", the same as an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const OddFileCase kOddFiles[4] = {{OddFile::kFolder, "a folder"},
                                  {OddFile::kFifo, "a FIFO"},
                                  {OddFile::kEndlessDevice, "a link to /dev/zero"},
                                  {OddFile::kHuge, "a 1 MiB file"}};

// The parent folder must exist already; use ScratchFolder::File to get a path where it does.
void MakeOddFile(OddFile kind, const std::string& path) {
  switch (kind) {
    case OddFile::kFolder:
      std::filesystem::create_directory(path);
      break;
    case OddFile::kFifo:
      mkfifo(path.c_str(), 0644);
      break;
    case OddFile::kEndlessDevice:
      std::filesystem::create_symlink("/dev/zero", path);
      break;
    case OddFile::kHuge:
      WriteFile(path, std::string(1 << 20, '\x5A'));
      break;
  }
}

// lstat describes a link itself instead of following it to /dev/zero, and only regular files are
// opened, because opening a FIFO without a writer would block. The hash covers the whole content,
// so a change that keeps the size shows too.
std::string DescribePath(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "nothing";
  std::string text = "mode " + std::to_string(info.st_mode) + " size " + std::to_string(info.st_size);
  if (S_ISREG(info.st_mode)) text += " bytes " + std::to_string(std::hash<std::string>{}(ReadFile(path)));
  return text;
}

namespace {

// The scene table and the stage content, wired as the program wires them at start-up.
[[maybe_unused]] const bool wired = (WireGame(), true);

// The byte order of PNG numbers, highest byte first: 258 becomes 00 00 01 02.
void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, but the checksum covers the type and the data, hence the
// joined body. The type must have four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                static_cast<uInt>(body.size()))));
}

}  // namespace

// indices must hold at least width * height entries. An empty alphas leaves out tRNS, and a list
// shorter than the palette leaves the remaining entries opaque.
void WritePalettePng(const std::string& path, int width, int height, const std::vector<uint8_t>& indices,
                     const std::vector<std::array<uint8_t, 3>>& palette, const std::vector<uint8_t>& alphas) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // Bit depth 8, colour type 3 (palette), then default compression, filtering and no interlace.
  // The explicit length is needed because the text contains zero bytes.
  header += std::string("\x08\x03\x00\x00\x00", 5);
  PutChunk(png, "IHDR", header);
  std::string colours;
  for (const auto& entry : palette) colours.append(reinterpret_cast<const char*>(entry.data()), 3);
  PutChunk(png, "PLTE", colours);
  if (!alphas.empty()) PutChunk(png, "tRNS", std::string(alphas.begin(), alphas.end()));
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter type, 0 for none, so a 4 by 2 picture has 2 * (1 + 4) = 10
    // raw bytes.
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(indices.data()) + static_cast<size_t>(y) * width,
               static_cast<size_t>(width));
  }
  // compressBound gives the worst case; compress then sets packedSize to the real length, to which
  // the buffer is cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  WriteFile(path, png);
}

ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& arguments, const std::string& folder,
                      const std::vector<std::string>& environment) {
  std::vector<std::string> argumentText = {binary};
  argumentText.insert(argumentText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into these strings, so argumentText must not change from here until the spawn; the
  // same holds for environmentText and envp.
  for (std::string& text : argumentText) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentText = environment;
  std::vector<char*> envp;
  for (std::string& text : environmentText) envp.push_back(text.data());
  envp.push_back(nullptr);

  const std::string outPath = folder + "/.stdout", errPath = folder + "/.stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Added after the two opens, so a relative folder is resolved for them from the parent's
  // directory, just as ReadFile does below. The binary's path is resolved after this change of
  // directory, and PATH is not searched.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  ProgramRun run;
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by signal 9 gives 137, as in a shell. If the spawn fails, exitCode keeps its
    // -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.output = ReadFile(outPath);
  run.errors = ReadFile(errPath);
  return run;
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  return environment;
}

ProgramRun RunGameBinary(const std::vector<std::string>& arguments, const std::string& folder) {
  std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + folder + "/suzukumo.lock",
                                          "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"};
  for (const std::string& text : CurrentEnvironment()) {
    // rfind at position 0 tests for a prefix. Inherited lock and SDL settings are dropped so that
    // the values above are the only ones: an inherited SDL_VIDEODRIVER=x11 goes, PATH stays.
    if (text.rfind("SUZUKUMO_LOCK_FILE=", 0) != 0 && text.rfind("SDL_", 0) != 0) environment.push_back(text);
  }
  return RunProgram(SUZUKUMO_BINARY, arguments, folder, environment);
}

void UseHeadlessPlatform(const std::string& folder) {
  setenv("SUZUKUMO_LOCK_FILE", (folder + "/suzukumo.lock").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Starts from default options, so anything set earlier is lost; callers add their own
  // afterwards, as RunSceneHeadless does.
  PlatformOptions options;
  options.headless = true;
  SetPlatformOptions(options);
}

// WAV numbers are stored lowest byte first, which put does for 2 or 4 bytes.
std::string MonoWav(const std::vector<int16_t>& samples) {
  std::string out;
  auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  // Two channels of two bytes each: 100 samples make 400 data bytes. The RIFF size leaves out its
  // own first 8 bytes, giving 36 + 400 = 436 in a file of 444.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 4);
  out += "RIFF";
  put(36 + dataBytes, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(44100, 4);
  put(176400, 4);
  put(4, 2);
  put(16, 2);
  out += "data";
  put(dataBytes, 4);
  for (int16_t sample : samples) {
    put(static_cast<uint16_t>(sample), 2);
    put(static_cast<uint16_t>(sample), 2);
  }
  return out;
}

// In {"result": 1, "hp": 40} the name "hp" gives 40. The key must be followed by a colon and one
// space, the first match counts, and the value ends at the next comma or brace, even inside a
// quoted text.
std::string JsonField(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  return line.substr(from, line.find_first_of(",}", from) - from);
}

long JsonNumber(const std::string& line, const std::string& name) {
  const std::string text = JsonField(line, name);
  // stol throws if the field does not start with a number, such as a quoted text, and reads just
  // the whole part of 12.5.
  return text.empty() ? -999999 : std::stol(text);
}
