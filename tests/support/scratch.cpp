/*
 * Reads, writes and lists files for tests, captures printed output, and imitates a full disk
 * through the process's file size limit.
 */
#include "tests/support/scratch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace support {

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

std::vector<std::string> FileNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename() != "Log") names.push_back(entry.path().filename());
  }
  // Directory order is unspecified; sorting makes exact comparison possible.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Printed(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

// SIGXFSZ would end the process by default; once ignored, the oversized write returns an error
// instead.
FileSizeLimit::FileSizeLimit(size_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
  getrlimit(RLIMIT_FSIZE, &previousLimit_);
  // The hard limit stays, so the destructor may raise the soft one again.
  const rlimit limit{bytes, previousLimit_.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  // The limit goes first, while the signal is still ignored.
  setrlimit(RLIMIT_FSIZE, &previousLimit_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace support
