#include "platform/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/text.h"

namespace platform {

Path::Path(std::string utf8) : native_(std::move(utf8)) {
  std::replace(native_.begin(), native_.end(), '\\', '/');
}

Path::Path(const std::wstring& text) : Path(ToUtf8(text)) {}

File OpenFile(const Path& path, const char* mode) {
  if (IsDirectory(path)) return nullptr;
  // "e": the processes that the host starts do not inherit the file.
  return File(std::fopen(path.Native().c_str(), (std::string(mode) + 'e').c_str()));
}

bool CloseFile(File file) {
  const bool sound = !std::ferror(file.get());
  return std::fclose(file.release()) == 0 && sound;
}

bool PathExists(const Path& path) {
  struct stat status {};
  return stat(path.Native().c_str(), &status) == 0;
}

bool IsDirectory(const Path& path) {
  struct stat status {};
  return stat(path.Native().c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CreateFolder(const Path& path) {
  return mkdir(path.Native().c_str(), 0777) == 0 || errno == EEXIST;
}

int64_t FileSize(FILE* file) {
  struct stat status {};
  return fstat(fileno(file), &status) == 0 ? status.st_size : 0;
}

std::optional<std::vector<uint8_t>> ReadFile(const Path& path) {
  const File file = OpenFile(path, "rb");
  if (!file) return {};
  std::vector<uint8_t> bytes(FileSize(file.get()));
  if (!ReadValues(file.get(), bytes)) return {};
  return bytes;
}

bool WriteText(FILE* file, std::string_view text) {
  std::string translated;
  for (const char character : text) {
    if (character == '\n') translated += '\r';
    translated += character;
  }
  return WriteValues(file, translated);
}

std::optional<std::string> ReadLine(FILE* file) {
  std::string line;
  for (int character; (character = std::fgetc(file)) != EOF; line += static_cast<char>(character)) {
    if (character != '\n') continue;
    if (line.ends_with('\r')) line.pop_back();
    return line;
  }
  if (line.empty()) return {};
  return line;
}

std::optional<std::string> WriteToMemory(const FileWriter& write) {
  struct Buffer {
    char* bytes = nullptr;
    size_t size = 0;
    ~Buffer() { std::free(bytes); }
  } buffer;
  File file(open_memstream(&buffer.bytes, &buffer.size));
  if (!file || !write(file.get()) || !CloseFile(std::move(file))) return {};
  return std::string(buffer.bytes, buffer.size);
}

}  // namespace platform
