#pragma once

#include <string_view>

namespace platform {

// Writes UTF-8 to standard output at once, behind whatever the host has written there so far.
// It works, and leaves the stream as it was, whether the host prints narrow or wide text.
void Print(std::string_view text);

// The same for standard error.
void PrintError(std::string_view text);

void MakeStandardOutputUnbuffered();

}  // namespace platform
