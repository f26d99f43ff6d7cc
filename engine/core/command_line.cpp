#include "engine/core/command_line.h"

#include "platform/command_line.h"

namespace kro {

std::vector<std::wstring> _command_line_args() {
  return platform::CommandLineToArgvW(platform::GetCommandLineW())
      .value_or(std::vector<std::wstring>{});
}

}  // namespace kro
