#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi.h"

// Between bitmaps and the bytes of image files. Both pass on what the codecs throw.
namespace platform {

// A new bitmap, top-down of 8 bits or bottom-up of 24 or 32; null when `file` is no picture.
HBITMAP DecodeImage(std::span<const uint8_t> file);

// A file of the type that `extension` (".png") names; empty when the codec fails.
std::vector<uint8_t> EncodeImage(const BITMAP& bitmap, const std::string& extension);

}  // namespace platform
