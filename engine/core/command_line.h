#pragma once

#include <string>
#include <vector>

namespace kro {

// The arguments of the host's process, its own name first; empty when they cannot be had.
std::vector<std::wstring> _command_line_args();

}  // namespace kro
