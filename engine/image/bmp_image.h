#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace kro {

// The three headers as they lie in a .bmp file.
#pragma pack(push, 1)
struct BmpFileHeader {
  static constexpr uint16_t kType = 0x4D42;  // "BM"

  uint16_t type = kType;
  uint32_t fileSize = 0;
  uint16_t reserved[2] = {};
  uint32_t pixelOffset = 0;
};

struct BmpInfoHeader {
  uint32_t size = 0;  // of this header and the colour header, if there is one
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  int32_t xPixelsPerMetre = 0;
  int32_t yPixelsPerMetre = 0;
  uint32_t coloursUsed = 0;
  uint32_t coloursImportant = 0;
};

struct BmpColourHeader {
  uint32_t redMask = 0x00FF0000;
  uint32_t greenMask = 0x0000FF00;
  uint32_t blueMask = 0x000000FF;
  uint32_t alphaMask = 0xFF000000;
  uint32_t colourSpace = 0x73524742;  // "sRGB"
  uint32_t reserved[16] = {};
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14 && sizeof(BmpInfoHeader) == 40 &&
              sizeof(BmpColourHeader) == 84);

// A .bmp picture in memory. Both constructors report failure by throwing std::runtime_error.
struct BmpImage {
  // Black, of 24 bits, or of 32 with an alpha channel.
  BmpImage(int32_t width, int32_t height, bool hasAlpha = false);

  // Reads an uncompressed, bottom-up file.
  explicit BmpImage(const std::string& path);

  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  BmpColourHeader colourHeader;
  std::vector<uint8_t> pixels;  // the rows as stored, without their padding
  uint32_t rowStride = 0;
};

// A copy of the rows as stored, for 8, 24 and 32 bits; else empty.
cv::Mat BmpImageToMat(const BmpImage& image);

// The matrix's rows in their order: 24 bits for bytes in 1 or 3 channels, 32 for 4; else null.
std::unique_ptr<BmpImage> MatToBmpImage(const cv::Mat& matrix);

}  // namespace kro
