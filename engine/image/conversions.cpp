/*
 * Moves pictures between files, ATL images, bitmaps and matrices. Loading and converting from a
 * matrix produce an ATL image first, whose handle then passes to a new bitmap object where one is
 * wanted.
 */
#include "engine/image/conversions.h"

#include "engine/image/gdiplus_bitmap.h"
#include "engine/image/hand_over.h"

namespace kro {
namespace {

std::unique_ptr<platform::CBitmap> TakeBitmap(ATL::CImage& picture) {
  // Detaching leaves the picture without a handle, so its destructor does not delete the bitmap
  // that now has a new owner.
  return std::make_unique<platform::CBitmap>(picture.Detach());
}

}  // namespace

int SaveCImage(const ATL::CImage* picture, const wchar_t* path) {
  if (!picture) return 0;
  picture->Save(path);
  return 1;
}

int SaveCBitmap(const platform::CBitmap* bitmap, const wchar_t* path) {
  if (!bitmap) return 0;
  ATL::CImage borrower;
  borrower.Attach(bitmap->GetSafeHandle());
  borrower.Save(path);
  // The handle still belongs to `bitmap`; without this the borrower would delete it on return.
  borrower.Detach();
  return 1;
}

std::unique_ptr<ATL::CImage> LoadCImage(const wchar_t* path) {
  auto picture = std::make_unique<ATL::CImage>();
  picture->Load(path);
  return picture;
}

std::unique_ptr<platform::CBitmap> LoadCBitmap(const wchar_t* path) {
  return TakeBitmap(*LoadCImage(path));
}

std::unique_ptr<ATL::CImage> MatToNewCImage(cv::Mat& matrix) {
  auto picture = std::make_unique<ATL::CImage>();
  if (!MatToCImage(matrix, picture.get())) return nullptr;
  return picture;
}

std::unique_ptr<platform::CBitmap> MatToCBitmap(cv::Mat& matrix) {
  const auto picture = MatToNewCImage(matrix);
  if (!picture) return nullptr;
  return TakeBitmap(*picture);
}

cv::Mat CBitmapToMat(const platform::CBitmap* bitmap) {
  std::unique_ptr<Gdiplus::Bitmap> rows;
  if (!bitmap ||
      HBitmapToGdiplusBitmap(bitmap->GetSafeHandle(), Gdiplus::PixelFormat24bppRGB, rows) != 0) {
    return {};
  }
  // `rows` only borrows the pixels, but the matrix returned is a copy.
  return GdiplusBitmapToMatByFormat(*rows);
}

}  // namespace kro
