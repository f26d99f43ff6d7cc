#include "engine/image/hand_over.h"

#include <opencv2/imgproc.hpp>

#include "engine/image/gdiplus_bitmap.h"
#include "engine/image/picture_memory.h"
#include "platform/gdi.h"

namespace kro {
namespace {

// Turns the rows over and drops a fourth channel in one pass.
cv::Mat UprightBgr(const cv::Mat& stored, bool bottomUp) {
  cv::Mat upright = _new_picture(stored.size(), CV_8UC3);
  for (int y = 0; y < stored.rows; ++y) {
    const cv::Mat row = stored.row(bottomUp ? stored.rows - 1 - y : y);
    if (row.channels() == 4) {
      cv::cvtColor(row, upright.row(y), cv::COLOR_BGRA2BGR);
    } else {
      row.copyTo(upright.row(y));
    }
  }
  return upright;
}

// With the matrix's own stride, so that neither an odd width nor a view needs a padded copy.
platform::BITMAP DescribeRows(const cv::Mat& matrix) {
  return {.bmWidth = matrix.cols,
          .bmHeight = matrix.rows,
          .bmWidthBytes = static_cast<ptrdiff_t>(matrix.step[0]),
          .bmBitsPixel = 8 * matrix.channels(),
          .bmBits = matrix.data,
          .topDown = true};
}

// Leaves the picture with no hold, and with a bottom-up bitmap for `source` or, failing that, none.
// One that fits is kept: faulting in a large new one takes longer than the count.
void PrepareBitmap(ATL::CImage& picture, const platform::BITMAP& source) {
  if (picture.GetWidth() == source.bmWidth && picture.GetHeight() == source.bmHeight &&
      picture.GetBPP() == source.bmBitsPixel && picture.GetPitch() < 0) {
    picture.Attach(picture.Detach());
    return;
  }
  // The old bitmap goes first, so that the new one can have its memory. CImage::Create would
  // clear pixels that are all about to be drawn over.
  picture.Destroy();
  picture.Attach(platform::CreateDIBSection(source.bmWidth, source.bmHeight, source.bmBitsPixel,
                                            platform::Pixels::kUnset));
}

}  // namespace

cv::Mat CImageToMat(const ATL::CImage* picture) {
  if (!picture) return {};
  const Gdiplus::PixelFormat format = BitCountToPixelFormat(picture->GetBPP());
  if (format == Gdiplus::PixelFormatUndefined) return {};
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  if (HBitmapToGdiplusBitmap(*picture, format, bitmap) != 0) return {};
  const LockedRows rows(*bitmap, format);
  if (rows.View().channels() == 1) return _copy_of(rows.View());
  return UprightBgr(rows.View(), picture->GetPitch() < 0);
}

bool MatToCImage(cv::Mat& matrix, ATL::CImage* picture) {
  if (matrix.empty()) return false;
  if (matrix.type() == CV_8UC1) matrix = _converted(matrix, cv::COLOR_GRAY2BGR, 3);
  if ((matrix.type() != CV_8UC3 && matrix.type() != CV_8UC4) || !picture) return false;
  const platform::BITMAP source = DescribeRows(matrix);
  PrepareBitmap(*picture, source);
  if (platform::StretchDIBits(picture->GetDC(), source)) return true;
  picture->Destroy();
  return false;
}

void _release_image_ptr(ATL::CImage* picture) {
  if (!picture) return;
  picture->Destroy();
  ATL::CImage::ReleaseGDIPlus();
  delete picture;
}

}  // namespace kro
