#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// A path as the operating system takes it: UTF-8, with every backslash read as a separator.
// It converts from text of either width, so one function serves narrow and wide callers.
class Path {
 public:
  Path(std::string utf8);
  Path(const char* utf8) : Path(std::string(utf8)) {}
  Path(const std::wstring& text);
  Path(const wchar_t* text) : Path(std::wstring(text)) {}

  const std::string& Native() const { return native_; }

 private:
  std::string native_;
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// fopen, but never on descriptor 0, 1 or 2: where the host has closed its standard output, whatever
// is printed would land in the file.
File OpenNative(const char* path, const char* mode);

// The same, but a directory does not open. Text is never translated: see WriteText, ReadLine.
File OpenFile(const Path& path, const char* mode);

// Closes the file; false when any write to it has failed, the last flush included.
bool CloseFile(File file);

bool PathExists(const Path& path);
bool IsDirectory(const Path& path);

// True for "no such file" alone: a path that cannot be examined neither exists nor is missing.
bool IsMissing(const Path& path);

// True when the folder was made, or when something of that name was there already.
bool CreateFolder(const Path& path);

// In bytes; 0 for what has no size, such as a pipe.
int64_t FileSize(FILE* file);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFile(const Path& path);

// Writes text with CR LF line ends.
bool WriteText(FILE* file, std::string_view text);

// The next line without its LF or CR LF, or nothing at the end of the file.
std::optional<std::string> ReadLine(FILE* file);

// The bytes of one fixed-width value; false unless all of them were moved.
template <class T>
bool WriteValue(FILE* file, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::fwrite(&value, sizeof value, 1, file) == 1;
}
template <class T>
bool ReadValue(FILE* file, T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::fread(&value, sizeof value, 1, file) == 1;
}

// The same for every element of a contiguous container, which keeps its size.
template <class Container>
bool WriteValues(FILE* file, const Container& values) {
  return values.empty() ||
         std::fwrite(values.data(), sizeof values[0], values.size(), file) == values.size();
}
template <class Container>
bool ReadValues(FILE* file, Container& values) {
  return values.empty() ||
         std::fread(values.data(), sizeof values[0], values.size(), file) == values.size();
}

// Fills an open file; false when it could not.
using FileWriter = std::function<bool(FILE*)>;

// The bytes that `write` produces, or nothing when it fails.
std::optional<std::string> WriteToMemory(const FileWriter& write);

// Gives `path` the content that `write` produces, whole or not at all, even across a power cut:
// the new file is written beside the old one, synced, closed and only then renamed over it.
// A symbolic link is followed and an existing file's permissions are kept.
bool ReplaceFile(const Path& path, const FileWriter& write);

// The same for a file that is missing; false when one is there, however late it has arrived.
bool CreateNewFile(const Path& path, const FileWriter& write);

// Whether ReplaceFile could begin its work on `path`. Changes nothing.
bool CanReplaceFile(const Path& path);

}  // namespace platform
