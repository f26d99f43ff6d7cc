#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/files.h"

// The fixed-size pieces of the model file layouts.
namespace kro {

inline constexpr size_t kTextFieldSize = 1024;

// Where the layer list of a micro or a legacy file begins.
inline constexpr long kPaddedListOffset = 1 << 20;

// The text is cut so that a zero byte always ends it.
inline bool _write_text_field(FILE* file, const std::string& text) {
  std::string field = text.substr(0, kTextFieldSize - 1);
  field.resize(kTextFieldSize);
  return platform::WriteValues(file, field);
}

inline std::optional<std::string> _read_text_field(FILE* file) {
  std::string field(kTextFieldSize, '\0');
  if (!platform::ReadValues(file, field)) return {};
  field.back() = '\0';
  field.resize(field.find('\0'));
  return field;
}

inline bool _pad_to_layer_list(FILE* file, size_t headerSize) {
  return platform::WriteValues(file, std::string(kPaddedListOffset - headerSize, '\0'));
}

}  // namespace kro
