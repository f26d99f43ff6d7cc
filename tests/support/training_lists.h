#pragma once

#include <string>

#include "tests/support/scratch.h"
#include "tools/stack_generator.h"

namespace support {

// Writes a training list of generated pairs at this pitch, with `settings` as its last lines.
inline void WriteList(const std::string& path, int pitch, const std::string& settings,
                      int pairs = 1, int sheets = 20) {
  std::string list = "PlateWidth:" + std::to_string(pitch) + "\r\n";
  for (int i = 0; i < pairs; ++i) {
    const tools::StackRecipe recipe{
        .sheets = sheets, .pitch = 1.0 * pitch, .seed = 1000u + 10 * pitch + i, .height = 60};
    list += tools::SavePair(tools::MakeStack(recipe), path + std::to_string(i));
  }
  WriteBytes(path, list + settings);
}

}  // namespace support
