#pragma once

#include <memory>

#include <opencv2/core.hpp>

#include "platform/gdi.h"
#include "platform/gdiplus.h"

// Reading a bitmap's rows through GDI+. They stay in memory order throughout.
namespace kro {

// For 8, 24 and 32 bits; else 0.
Gdiplus::PixelFormat BitCountToPixelFormat(int bits);

// Bytes in 1, 3 or 4 channels; -1 for any other format.
int PixelFormatToMatType(Gdiplus::PixelFormat format);

inline constexpr int kNoBitmapDescription = 1;
inline constexpr int kStridesDiffer = 2;

// 0 and a GDI+ bitmap, or else one of the two codes above or a GDI+ status. The result borrows the
// rows of `bitmap`, which must outlive it.
int HBitmapToGdiplusBitmap(platform::HBITMAP bitmap, Gdiplus::PixelFormat format,
                           std::unique_ptr<Gdiplus::Bitmap>& result);

// Keeps a GDI+ bitmap locked and shows its rows as a matrix, without copying them.
class LockedRows {
 public:
  LockedRows(Gdiplus::Bitmap& bitmap, Gdiplus::PixelFormat format);
  ~LockedRows();
  LockedRows(const LockedRows&) = delete;
  LockedRows& operator=(const LockedRows&) = delete;

  // Empty when the format has no matrix type or overruns the rows, or when the lock failed.
  const cv::Mat& View() const { return view_; }

 private:
  Gdiplus::Bitmap& bitmap_;
  bool locked_;
  cv::Mat view_;
};

// A copy of the rows, or an empty matrix.
cv::Mat GdiplusBitmapToMat(Gdiplus::Bitmap& bitmap, Gdiplus::PixelFormat format);

// The same, but only for a bitmap whose own format is the 24-bit one.
cv::Mat GdiplusBitmapToMatByFormat(Gdiplus::Bitmap& bitmap);

}  // namespace kro
