#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scratch.h"

// Model files laid out by hand, without the library's writer.
namespace support {

using Triples = std::vector<std::array<int32_t, 3>>;

inline constexpr size_t kHeaderBytes = 1049;
inline constexpr size_t kMebibyte = 1 << 20;

inline std::string Padded(std::string bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

inline std::string ModelHeader(int32_t plateWidth, const std::string& typeName = "steel") {
  return "QKTF" + Bytes(uint8_t{0}, int64_t{1700000000}) + Padded(typeName, 1024) +
         Bytes(plateWidth, int32_t{77}, 0.25f);
}

inline std::string TripleBytes(const Triples& triples) {
  std::string bytes;
  for (const auto& triple : triples) bytes += Bytes(triple);
  return bytes;
}

// One fully-connected layer that multiplies each of its `width` inputs by `gain`, and a rectifier.
// With a gain of 1 the prediction is the profile itself.
inline std::string PassThroughModel(int width, bool micro = false, float gain = 1) {
  std::string bytes = Padded(ModelHeader(width), micro ? kMebibyte : kHeaderBytes) +
                      TripleBytes({{1, width, width}, {1002, 0, 0}}) + "QKTF\x04" +
                      Bytes(1, (width + 1) * width);
  for (int i = 0; i < (width + 1) * width; ++i) {
    bytes += Bytes(i < width * width && i % (width + 1) == 0 ? gain : 0.0f);
  }
  return bytes;
}

}  // namespace support
