#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

void Print(std::string_view text) {
  std::fflush(stdout);
  while (!text.empty()) {
    const ssize_t written = write(fileno(stdout), text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(written);
    } else if (written == 0 || errno != EINTR) {
      return;
    }
  }
}

void MakeStandardOutputUnbuffered() {
  std::fflush(stdout);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

}  // namespace platform
