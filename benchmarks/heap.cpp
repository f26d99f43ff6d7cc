/*
 * Reads the process's own memory figures from Linux's /proc, one line of the status file for each
 * question.
 */
#include "benchmarks/heap.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace benchmarks {
namespace {

size_t StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel writes kilobytes: for "VmRSS: 2048 kB", stoull skips the blanks, stops at the
    // unit and the result is 2097152.
    if (line.starts_with(key)) return std::stoull(line.substr(key.size())) * 1024;
  }
  throw std::runtime_error("the kernel does not report " + key);
}

}  // namespace

size_t ResidentBytes() {
  malloc_trim(0);
  return StatusBytes("VmRSS:");
}

size_t PeakBytesOf(const std::function<void()>& action) {
  const size_t before = ResidentBytes();
  std::ofstream("/proc/self/clear_refs") << "5";  // Starts the high-water mark afresh.
  action();
  return StatusBytes("VmHWM:") - before;
}

}  // namespace benchmarks
