#pragma once

#include <cstdint>

namespace ATL {

struct DibSection;
struct DeviceContext;
struct MemoryStream;

// The picture that a host hands to the library and gets back from it.
//
// Pixels: 24 bits are blue, green, red; 32 bits add a fourth byte; 16 bits hold five bits of each
// colour, blue lowest; 1, 4 and 8 bits index a palette that runs evenly from black to white.
// Every row is padded to a multiple of 4 bytes, and row y starts at GetBits() + y * GetPitch().
//
// No member throws. Different pictures may be used on different threads at once; one picture is
// for one thread at a time. A picture made with `new` may be deleted by the host or the library.
class __attribute__((visibility("default"))) CImage {
 public:
  // These names live inside the class, so that they cannot clash with a host's own.
  using BOOL = int;         // 0 is failure
  using HRESULT = int32_t;  // 0 is success; every failure is negative
  using HBITMAP = DibSection*;
  using HDC = DeviceContext*;
  using IStream = MemoryStream;

  CImage() noexcept = default;
  virtual ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // Replaces the content with zeroed pixels of 1, 4, 8, 16, 24 or 32 bits. The rows lie bottom-up
  // in memory, or top-down when `height` is negative. Fails, and leaves the picture empty, for any
  // other depth, a width below 1, a height of 0, 2 GiB of pixels or more, or lack of memory.
  BOOL Create(int width, int height, int bitsPerPixel) noexcept;

  // Empties the picture and ends every hold on its device context.
  void Destroy() noexcept;

  // Replaces the content with an image file's (BMP, PNG, JPEG, TIFF and more): 8 bits top-down for
  // grey, 24 bottom-up for colour, 32 bottom-up with an alpha channel. Deeper samples are scaled to
  // 8 bits. A failure leaves the picture empty, so an earlier one is never taken for it. A JPEG's
  // EXIF orientation is not applied, and one that is cut short may still load, with wrong pixels.
  // Paths reach the system as UTF-8, and a backslash in them is a separator.
  HRESULT Load(const wchar_t* path) noexcept;
  HRESULT Load(IStream* stream) noexcept;

  // Writes an image file of the type that the path's extension names.
  HRESULT Save(const wchar_t* path) const noexcept;

  // An empty picture gives null and 0 for everything below.
  bool IsNull() const noexcept;
  int GetWidth() const noexcept;
  int GetHeight() const noexcept;
  int GetBPP() const noexcept;

  // The bytes from one row to the row below it: negative when the picture is bottom-up.
  int GetPitch() const noexcept;

  // The top row. The pointer is valid until the content is replaced or destroyed.
  void* GetBits() noexcept;
  const void* GetBits() const noexcept;

  // Takes one hold on the device context through which the library draws into the picture.
  HDC GetDC() const noexcept;

  // Ends one hold; does nothing when there is none.
  void ReleaseDC() const noexcept;

  // The bitmap's handle, which the picture goes on owning.
  operator HBITMAP() const noexcept;

  // Detach gives up the bitmap, ending every hold; Attach takes one over in place of the content.
  HBITMAP Detach() noexcept;
  void Attach(HBITMAP bitmap) noexcept;

  // Frees what is kept for reuse between pictures. Every picture stays usable.
  static void ReleaseGDIPlus() noexcept;

 private:
  HBITMAP bitmap_ = nullptr;
  mutable HDC context_ = nullptr;  // non-null exactly while holds_ is above 0
  mutable int64_t holds_ = 0;
};

}  // namespace ATL
