#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The process's arguments, its own name first, as one line: each stands in double quotes, with a
// backslash before any quote or backslash of its own. Empty when they cannot be read.
std::wstring GetCommandLineW();

// Splits such a line at the blanks outside quotes; nothing when a quote is left open.
std::optional<std::vector<std::wstring>> CommandLineToArgvW(std::wstring_view line);

}  // namespace platform
