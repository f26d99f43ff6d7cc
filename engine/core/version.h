#pragma once

#include <cstdint>
#include <string>

namespace kro {

struct LibVersion {
  uint32_t major, minor, build, revision;
};

// Reads the version that this module carries; false, with the reason in `error`, when it cannot.
// A record without a version in it sets `error` and leaves `parts` alone, yet gives true.
bool _get_lib_version(LibVersion& parts, std::string& error);

// The same; `text`, unless null, receives the error text, which is empty when there is none.
bool _get_lib_version_text(LibVersion& parts, std::string* text);

// Does nothing: its address tells this module from the others in the process.
void _module_anchor();

}  // namespace kro
