#include "kestrovale/image.h"

#include <utility>

#include "platform/context_cache.h"
#include "platform/gdi.h"

namespace ATL {
namespace {

constinit platform::ContextCache gIdleContexts;

// All zero for an empty picture.
platform::BITMAP Describe(CImage::HBITMAP bitmap) {
  return platform::GetObjectA(bitmap).value_or(platform::BITMAP{});
}

}  // namespace

CImage::~CImage() { Destroy(); }

CImage::BOOL CImage::Create(int width, int height, int bitsPerPixel) noexcept {
  Destroy();
  Attach(platform::CreateDIBSection(width, height, bitsPerPixel, platform::Pixels::kZeroed));
  return !IsNull();
}

void CImage::Destroy() noexcept { platform::DeleteObject(Detach()); }

bool CImage::IsNull() const noexcept { return bitmap_ == nullptr; }

int CImage::GetWidth() const noexcept { return Describe(bitmap_).bmWidth; }

int CImage::GetHeight() const noexcept { return Describe(bitmap_).bmHeight; }

int CImage::GetBPP() const noexcept { return Describe(bitmap_).bmBitsPixel; }

int CImage::GetPitch() const noexcept {
  const platform::BITMAP bitmap = Describe(bitmap_);
  return static_cast<int>(bitmap.topDown ? bitmap.bmWidthBytes : -bitmap.bmWidthBytes);
}

void* CImage::GetBits() noexcept { return Describe(bitmap_).Row(0); }

const void* CImage::GetBits() const noexcept { return Describe(bitmap_).Row(0); }

CImage::HDC CImage::GetDC() const noexcept {
  if (!context_ && bitmap_) context_ = gIdleContexts.Take();
  if (!context_) return nullptr;
  platform::SelectObject(context_, bitmap_);
  ++holds_;
  return context_;
}

void CImage::ReleaseDC() const noexcept {
  if (holds_ > 0 && --holds_ == 0) gIdleContexts.Return(std::exchange(context_, nullptr));
}

CImage::operator HBITMAP() const noexcept { return bitmap_; }

CImage::HBITMAP CImage::Detach() noexcept {
  while (holds_ > 0) ReleaseDC();
  return std::exchange(bitmap_, nullptr);
}

void CImage::Attach(HBITMAP bitmap) noexcept {
  if (bitmap == bitmap_) return;
  Destroy();
  bitmap_ = bitmap;
}

// The codecs keep nothing between files, which leaves only the device contexts.
void CImage::ReleaseGDIPlus() noexcept { gIdleContexts.Clear(); }

}  // namespace ATL
