/*
 * File access on top of C streams. OpenFile turns directories away and leaves the rest to
 * OpenNative, which keeps each stream off the standard descriptors. The readers and writers work
 * on any open stream, so WriteToMemory can run the same FileWriter that would fill a file.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/text.h"

namespace platform {
namespace {

// While it lives, the standard descriptors that the host has closed are taken by something that
// cannot be written to. Moving a file off one afterwards is too late for another thread's message.
class StandardPlaceholders {
 public:
  StandardPlaceholders() {
    for (int standard = 0; standard <= STDERR_FILENO; ++standard) {
      // open takes the lowest free number, so going upwards fills each gap in turn: with 0 open
      // and 1 closed, it returns 1. A -1 marks a descriptor that belongs to the host and must not
      // be closed here.
      held_[standard] = fcntl(standard, F_GETFD) < 0 ? open("/", O_PATH | O_CLOEXEC) : -1;
    }
  }
  ~StandardPlaceholders() {
    for (const int descriptor : held_) {
      if (descriptor >= 0) close(descriptor);
    }
  }
  StandardPlaceholders(const StandardPlaceholders&) = delete;
  StandardPlaceholders& operator=(const StandardPlaceholders&) = delete;

 private:
  int held_[STDERR_FILENO + 1];
};

}  // namespace

Path::Path(std::string utf8) : native_(std::move(utf8)) {
  std::replace(native_.begin(), native_.end(), '\\', '/');
}

Path::Path(const std::wstring& text) : Path(ToUtf8(text)) {}

File OpenNative(const char* path, const char* mode) {
  const StandardPlaceholders placeholders;
  // "e": the processes that the host starts do not inherit the file.
  File file(std::fopen(path, (std::string(mode) + 'e').c_str()));
  if (!file || fileno(file.get()) > STDERR_FILENO) return file;

  // Another thread has just given that descriptor up.
  const int moved = fcntl(fileno(file.get()), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  // The duplicate exists before reset closes the low descriptor. If fdopen fails, no stream owns
  // the duplicate, so it is closed by hand.
  file.reset(moved < 0 ? nullptr : fdopen(moved, mode));
  if (!file && moved >= 0) close(moved);
  return file;
}

File OpenFile(const Path& path, const char* mode) {
  return IsDirectory(path) ? nullptr : OpenNative(path.Native().c_str(), mode);
}

bool CloseFile(File file) {
  // The error flag has to be read while the stream exists, and it matters because the last flush
  // can succeed after an earlier write failed.
  const bool sound = !std::ferror(file.get());
  return std::fclose(file.release()) == 0 && sound;
}

bool PathExists(const Path& path) {
  struct stat status {};
  return stat(path.Native().c_str(), &status) == 0;
}

bool IsMissing(const Path& path) {
  struct stat status {};
  // ENOENT also covers a missing parent folder.
  return stat(path.Native().c_str(), &status) != 0 && errno == ENOENT;
}

bool IsDirectory(const Path& path) {
  struct stat status {};
  return stat(path.Native().c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CreateFolder(const Path& path) {
  // Makes one level only; a missing parent is a failure.
  return mkdir(path.Native().c_str(), 0777) == 0 || errno == EEXIST;
}

int64_t FileSize(FILE* file) {
  struct stat status {};
  return fstat(fileno(file), &status) == 0 ? status.st_size : 0;
}

std::optional<std::vector<uint8_t>> ReadFile(const Path& path) {
  const File file = OpenFile(path, "rb");
  if (!file) return {};
  // The size is only a first guess: a file that shrinks meanwhile fails the read, and one that
  // grows, or a pipe with data, fails the test for a leftover byte.
  std::vector<uint8_t> bytes(FileSize(file.get()));
  if (!ReadValues(file.get(), bytes)) return {};
  if (std::fgetc(file.get()) != EOF || std::ferror(file.get())) return {};  // The size was wrong.
  return bytes;
}

bool WriteText(FILE* file, std::string_view text) {
  std::string translated;
  for (const char character : text) {
    // A CR already in the text is not recognised, so CR LF comes out as CR CR LF.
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
  // A last line without LF still counts, and keeps a trailing CR. An empty line returned above is
  // an empty string, not nothing.
  if (line.empty()) return {};
  return line;
}

std::optional<std::string> WriteToMemory(const FileWriter& write) {
  // Declared before the stream, so it is destroyed after it: the stream may write to this memory
  // until it is closed. For the same reason the bytes and size are read only after CloseFile.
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
