#pragma once

#include <cstdint>
#include <string>

#include "kestrovale/image.h"

// Both loaders leave the picture empty, and still return true, for bytes that are no picture.
namespace kro {

// Loads an image file; a pair of double quotes around `path` is dropped. False, with the picture
// untouched, only when the file cannot be opened.
bool _load_image_file(std::wstring path, ATL::CImage* picture);

// False, with the picture untouched, when no stream over the bytes can be made.
bool _load_image_from_memory(const uint8_t* bytes, uint32_t size, ATL::CImage* picture);

}  // namespace kro
