#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "kestrovale/image.h"

// Bitmaps and device contexts. They are plain data on the common heap, so one module may free what
// another has made, also after that one was unloaded.
namespace platform {

using HBITMAP = ATL::CImage::HBITMAP;
using HDC = ATL::CImage::HDC;

// Describes rows of pixels without owning them.
struct BITMAP {
  int bmWidth = 0;
  int bmHeight = 0;
  ptrdiff_t bmWidthBytes = 0;  // from one row in memory to the next
  int bmBitsPixel = 0;
  uint8_t* bmBits = nullptr;  // the first row in memory
  bool topDown = false;

  // Row `y`, counted from the top of the picture.
  uint8_t* Row(int y) const { return bmBits + (topDown ? y : bmHeight - 1 - y) * bmWidthBytes; }
};

// The bytes of a row that is padded to a multiple of 4.
constexpr int64_t PaddedRowBytes(int64_t width, int bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

// kUnset saves a pass for a caller that writes every pixel. The padding is zero either way.
enum class Pixels { kZeroed, kUnset };

// A bottom-up bitmap, or a top-down one for a negative height; null when it cannot be made.
HBITMAP CreateDIBSection(int width, int height, int bitsPerPixel, Pixels pixels);
void DeleteObject(HBITMAP bitmap);

// Nothing for a null handle.
std::optional<BITMAP> GetObjectA(HBITMAP bitmap);

// Null when there is no room.
HDC CreateCompatibleDC();
void DeleteDC(HDC context);

// Makes `bitmap`, which may be null, the one that `context` draws into.
void SelectObject(HDC context, HBITMAP bitmap);

// Draws `source` upright over the whole selected bitmap, whichever way the rows of each run.
// It clears the padding, and neither scales nor converts: false unless size and depth agree.
bool StretchDIBits(HDC context, const BITMAP& source);

}  // namespace platform
