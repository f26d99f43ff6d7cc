#include "platform/gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

struct ATL::DibSection {
  platform::BITMAP description;
};

struct ATL::DeviceContext {
  platform::HBITMAP selected = nullptr;
};

namespace platform {
namespace {

// Hosts compute `y * pitch` in an int, so no bitmap may be larger than that can reach.
constexpr int64_t kMaxBitmapBytes = std::numeric_limits<int>::max();

bool IsBitCount(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

uint8_t* AllocateRows(int64_t rows, int64_t rowBytes, Pixels pixels) {
  if (pixels == Pixels::kZeroed) return static_cast<uint8_t*>(std::calloc(rows, rowBytes));
  auto* bits = static_cast<uint8_t*>(std::malloc(rows * rowBytes));
  if (!bits) return nullptr;
  // The padding lies within the last four bytes of each row.
  for (int64_t row = 1; row <= rows; ++row) std::fill_n(bits + row * rowBytes - 4, 4, 0);
  return bits;
}

}  // namespace

HBITMAP CreateDIBSection(int width, int height, int bitsPerPixel, Pixels pixels) {
  if (width < 1 || height == 0 || !IsBitCount(bitsPerPixel)) return nullptr;
  const int64_t rows = std::abs(int64_t{height});
  const int64_t rowBytes = PaddedRowBytes(width, bitsPerPixel);
  if (rows > kMaxBitmapBytes / rowBytes) return nullptr;
  uint8_t* bits = AllocateRows(rows, rowBytes, pixels);
  if (!bits) return nullptr;
  const BITMAP description{width, static_cast<int>(rows), rowBytes, bitsPerPixel, bits, height < 0};
  auto* bitmap = new (std::nothrow) ATL::DibSection{description};
  if (!bitmap) std::free(bits);
  return bitmap;
}

void DeleteObject(HBITMAP bitmap) {
  if (bitmap) std::free(bitmap->description.bmBits);
  delete bitmap;
}

std::optional<BITMAP> GetObjectA(HBITMAP bitmap) {
  if (!bitmap) return {};
  return bitmap->description;
}

HDC CreateCompatibleDC() { return new (std::nothrow) ATL::DeviceContext; }

void DeleteDC(HDC context) { delete context; }

void SelectObject(HDC context, HBITMAP bitmap) { context->selected = bitmap; }

bool StretchDIBits(HDC context, const BITMAP& source) {
  if (!context || !context->selected) return false;
  const BITMAP& target = context->selected->description;
  if (target.bmWidth != source.bmWidth || target.bmHeight != source.bmHeight ||
      target.bmBitsPixel != source.bmBitsPixel) {
    return false;
  }
  const size_t rowBytes = (int64_t{source.bmWidth} * source.bmBitsPixel + 7) / 8;
  for (int y = 0; y < source.bmHeight; ++y) {
    std::memcpy(target.Row(y), source.Row(y), rowBytes);
    std::memset(target.Row(y) + rowBytes, 0, target.bmWidthBytes - rowBytes);
  }
  return true;
}

}  // namespace platform
