#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Seconds since 1970-01-01 00:00 UTC.
int64_t CurrentTime();

// `time` in the local time zone, in a numeric strftime format; empty when it is no valid date.
std::string LocalTimeText(const char* format, int64_t time);

void Sleep(int milliseconds);

// Measures from its construction, on a clock that never jumps.
class Stopwatch {
 public:
  Stopwatch();
  int64_t Milliseconds() const;

 private:
  int64_t startNanoseconds_;
};

}  // namespace platform
