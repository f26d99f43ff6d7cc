#include "platform/gdiplus.h"

#include <atomic>

#include "platform/gdi.h"

namespace Gdiplus {

Status GdiplusStartup(uintptr_t& token, const GdiplusStartupInput& input) {
  static std::atomic<uintptr_t> lastToken = 0;
  if (input.GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  token = ++lastToken;
  return Ok;
}

Status Bitmap::GetLastStatus() const {
  const bool known = format_ == PixelFormat8bppIndexed || format_ == PixelFormat24bppRGB ||
                     format_ == PixelFormat32bppARGB;
  const bool sound =
      rows_.Scan0 && rows_.Width > 0 && rows_.Height > 0 &&
      rows_.Stride >= platform::PaddedRowBytes(rows_.Width, GetPixelFormatSize(format_));
  return known && sound ? Ok : InvalidParameter;
}

Status Bitmap::LockBits(BitmapData& rows) {
  if (const Status status = GetLastStatus(); status != Ok) return status;
  if (locked_) return WrongState;
  locked_ = true;
  rows = rows_;
  return Ok;
}

}  // namespace Gdiplus
