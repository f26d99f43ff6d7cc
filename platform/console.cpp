/*
 * Writes straight to the descriptors of the standard streams, past their buffers.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

void PrintTo(FILE* stream, std::string_view text) {
  // Text still buffered in the stream has to go first, or it would appear after ours.
  std::fflush(stream);
  while (!text.empty()) {
    const ssize_t written = write(fileno(stream), text.data(), text.size());
    // A write may take only part of the text, so the loop sends the rest. An interrupted call is
    // repeated; any other failure drops what remains.
    if (written > 0) {
      text.remove_prefix(written);
    } else if (written == 0 || errno != EINTR) {
      return;
    }
  }
}

}  // namespace

void Print(std::string_view text) { PrintTo(stdout, text); }

void PrintError(std::string_view text) { PrintTo(stderr, text); }

void MakeStandardOutputUnbuffered() {
  std::fflush(stdout);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

}  // namespace platform
