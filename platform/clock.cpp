/*
 * Offers calendar time for dates and a steady clock for measuring durations.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

int64_t SteadyNanoseconds() {
  return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t CurrentTime() { return std::time(nullptr); }

std::string LocalTimeText(const char* format, int64_t time) {
  const std::time_t seconds = time;
  std::tm local{};
  // The reentrant call fills our own structure, so threads do not share a static one.
  if (!localtime_r(&seconds, &local)) return {};
  char text[80];
  // strftime returns 0 when the text and its terminator exceed the buffer, which makes the result
  // empty.
  return {text, std::strftime(text, sizeof text, format, &local)};
}

void Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Stopwatch::Stopwatch() : startNanoseconds_(SteadyNanoseconds()) {}

int64_t Stopwatch::Milliseconds() const {
  // Rounds down: 1,999,999 nanoseconds count as 1 millisecond.
  return (SteadyNanoseconds() - startNanoseconds_) / 1'000'000;
}

}  // namespace platform
