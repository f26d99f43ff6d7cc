#pragma once

#include <cstdint>

// The go-between through which the engine reads a host's pixels.
namespace Gdiplus {

enum Status { Ok = 0, InvalidParameter = 2, WrongState = 8, UnsupportedGdiplusVersion = 17 };

// The second byte of a format is its bit count.
using PixelFormat = int;
inline constexpr PixelFormat PixelFormatUndefined = 0;
inline constexpr PixelFormat PixelFormat8bppIndexed = 0x30803;
inline constexpr PixelFormat PixelFormat24bppRGB = 0x21808;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x26200a;

constexpr int GetPixelFormatSize(PixelFormat format) { return format >> 8 & 0xFF; }

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  void (*DebugEventCallback)(int level, char* message) = nullptr;
  bool SuppressBackgroundThread = false;
  bool SuppressExternalCodecs = false;
};

// Checks the version asked for and hands out a new, non-zero token. Nothing here needs setting up,
// so nothing needs shutting down either.
Status GdiplusStartup(uintptr_t& token, const GdiplusStartupInput& input);

struct BitmapData {
  int Width = 0;
  int Height = 0;
  int Stride = 0;
  uint8_t* Scan0 = nullptr;
};

// A bitmap over rows that somebody else owns and keeps alive.
class Bitmap {
 public:
  Bitmap(const BitmapData& rows, PixelFormat format) : rows_(rows), format_(format) {}

  // InvalidParameter for an unknown format, or for rows that cannot hold the pixels.
  Status GetLastStatus() const;
  PixelFormat GetPixelFormat() const { return format_; }

  // Gives the rows in the bitmap's own format, to one user at a time.
  Status LockBits(BitmapData& rows);
  void UnlockBits() { locked_ = false; }

 private:
  BitmapData rows_;
  PixelFormat format_;
  bool locked_ = false;
};

}  // namespace Gdiplus
