/*
 * Translates between bit counts, GDI+ formats and matrix types, and reads a bitmap's rows into a
 * matrix. A GDI bitmap is first wrapped without copying, then locked and viewed, and the pixels
 * are copied once, by the clone in GdiplusBitmapToMat.
 */
#include "engine/image/gdiplus_bitmap.h"

#include <utility>

namespace kro {

Gdiplus::PixelFormat BitCountToPixelFormat(int bits) {
  if (bits == 8) return Gdiplus::PixelFormat8bppIndexed;
  if (bits == 24) return Gdiplus::PixelFormat24bppRGB;
  if (bits == 32) return Gdiplus::PixelFormat32bppARGB;
  return Gdiplus::PixelFormatUndefined;
}

int PixelFormatToMatType(Gdiplus::PixelFormat format) {
  if (format == Gdiplus::PixelFormat8bppIndexed) return CV_8UC1;
  if (format == Gdiplus::PixelFormat24bppRGB) return CV_8UC3;
  if (format == Gdiplus::PixelFormat32bppARGB) return CV_8UC4;
  return -1;
}

int HBitmapToGdiplusBitmap(platform::HBITMAP bitmap, Gdiplus::PixelFormat format,
                           std::unique_ptr<Gdiplus::Bitmap>& result) {
  const auto source = platform::GetObjectA(bitmap);
  if (!source) return kNoBitmapDescription;
  const Gdiplus::BitmapData rows{source->bmWidth, source->bmHeight,
                                 static_cast<int>(source->bmWidthBytes), source->bmBits};
  // Five pixels at 24 bits need a stride of 16, so a 32-bit bitmap of that width, with 20, is
  // turned down.
  if (rows.Stride != platform::PaddedRowBytes(rows.Width, Gdiplus::GetPixelFormatSize(format))) {
    return kStridesDiffer;
  }
  auto borrower = std::make_unique<Gdiplus::Bitmap>(rows, format);
  const Gdiplus::Status status = borrower->GetLastStatus();
  // On failure `result` keeps what it held.
  if (status == Gdiplus::Ok) result = std::move(borrower);
  return status;
}

LockedRows::LockedRows(Gdiplus::Bitmap& bitmap, Gdiplus::PixelFormat format) : bitmap_(bitmap) {
  Gdiplus::BitmapData rows;
  locked_ = bitmap.LockBits(rows) == Gdiplus::Ok;
  const int type = PixelFormatToMatType(format);
  // 100 pixels in 3 channels need 300 bytes a row; a shorter stride leaves the view empty, though
  // the bitmap stays locked until destruction.
  if (locked_ && type >= 0 && int64_t{rows.Width} * CV_MAT_CN(type) <= rows.Stride) {
    view_ = cv::Mat(rows.Height, rows.Width, type, rows.Scan0, rows.Stride);
  }
}

LockedRows::~LockedRows() {
  if (locked_) bitmap_.UnlockBits();
}

cv::Mat GdiplusBitmapToMat(Gdiplus::Bitmap& bitmap, Gdiplus::PixelFormat format) {
  // The temporary lives to the end of the statement, so the rows are unlocked only after the clone
  // is complete.
  return LockedRows(bitmap, format).View().clone();
}

cv::Mat GdiplusBitmapToMatByFormat(Gdiplus::Bitmap& bitmap) {
  if (bitmap.GetPixelFormat() != Gdiplus::PixelFormat24bppRGB) return {};
  return GdiplusBitmapToMat(bitmap, Gdiplus::PixelFormat24bppRGB);
}

}  // namespace kro
