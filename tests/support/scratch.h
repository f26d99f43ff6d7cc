#pragma once

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Files in the test's own working directory.
namespace support {

void WriteBytes(const std::string& path, std::string_view bytes);

// Empty for a file that does not exist.
std::string ReadBytes(const std::string& path);

// The names in the working directory, sorted, without the log folder.
std::vector<std::string> FileNames();

// The bytes of the values, one after the other, for laying out a file by hand.
template <class... T>
std::string Bytes(const T&... values) {
  std::string bytes;
  (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  return bytes;
}

// What `action` writes to standard output.
std::string Printed(const std::function<void()>& action);

// While it lives, a write that takes a file beyond `bytes` fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previousLimit_{};
  sighandler_t previousHandler_;
};

}  // namespace support
