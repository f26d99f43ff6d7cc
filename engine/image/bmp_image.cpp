/*
 * Loads .bmp files, creates black pictures, and converts between these pictures and matrices.
 * Loading reads the file header, the info header, a colour header for 32 bits and then the rows,
 * and a failed check throws before later steps rely on the value. Rows lie in memory without
 * padding, so a matrix can be laid straight over them. Neither conversion flips the rows: the
 * first row of a matrix made from a bottom-up file is the bottom of the picture.
 */
#include "engine/image/bmp_image.h"

#include <span>
#include <stdexcept>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "engine/image/gdiplus_bitmap.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/gdi.h"

namespace kro {
namespace {

constexpr char kUnrecognized[] = "Error! Unrecognized file format.";
constexpr uint32_t kInfoAndColourSize = sizeof(BmpInfoHeader) + sizeof(BmpColourHeader);
constexpr uint32_t kBitFieldsCompression = 3;

void Require(bool condition, const char* failure) {
  if (!condition) throw std::runtime_error(failure);
}

// Whether so many rows fit into `room` bytes, by a division that cannot overflow.
bool RowsFit(int64_t rows, int64_t rowBytes, int64_t room) {
  // `rowBytes` must not be 0. `room` is negative when the pixel offset lies beyond the end of the
  // file. A room of 100 bytes holds 4 rows of 24.
  return room >= 0 && rows <= room / rowBytes;
}

// The file must stand just behind the info header, since the colour header is read from the
// current position.
void ReadColourHeader(FILE* file, const std::string& path, BmpImage& image) {
  if (image.infoHeader.size < kInfoAndColourSize) {
    platform::PrintError("Error! The file \"" + path +
                         "\" does not seem to contain bit mask information\n");
    throw std::runtime_error(kUnrecognized);
  }
  Require(platform::ReadValue(file, image.colourHeader), kUnrecognized);
  const BmpColourHeader& found = image.colourHeader;
  // The defaults of the struct serve as the expected masks and colour space.
  const BmpColourHeader expected;
  Require(
      found.redMask == expected.redMask && found.greenMask == expected.greenMask &&
          found.blueMask == expected.blueMask && found.alphaMask == expected.alphaMask,
      "Unexpected color mask format! The program expects the pixel data to be in the BGRA format");
  Require(found.colourSpace == expected.colourSpace,
          "Unexpected color space type! The program expects sRGB values");
}

// Nothing is allocated until the file is known to hold every row that the headers promise.
void ReadPixels(FILE* file, BmpImage& image) {
  const BmpInfoHeader& info = image.infoHeader;
  // Widened first, because 32 bits would overflow at 24 bits a pixel from about 90 million columns
  // on.
  const int64_t stride = int64_t{info.width} * info.bitCount / 8;
  // A positive stride rules out a width or bit count of 0 and lets RowsFit divide by the stored
  // stride. The upper limit is that of `rowStride`.
  Require(stride > 0 && std::in_range<uint32_t>(stride) && info.height > 0, kUnrecognized);
  // In the file a row fills up to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are
  // stored in 16. A width divisible by 4 needs no padding at 8, 24 or 32 bits.
  const int64_t storedStride =
      info.width % 4 == 0 ? stride : platform::PaddedRowBytes(info.width, info.bitCount);
  const int64_t offset = image.fileHeader.pixelOffset;
  Require(RowsFit(info.height, storedStride, platform::FileSize(file) - offset), kUnrecognized);

  image.rowStride = static_cast<uint32_t>(stride);
  image.pixels.resize(stride * info.height);
  Require(std::fseek(file, offset, SEEK_SET) == 0, kUnrecognized);
  std::vector<uint8_t> padding(storedStride - stride);
  // Without padding the whole picture is one read. Otherwise each pass reads one row and then its
  // padding, which is thrown away.
  const size_t piece = padding.empty() ? image.pixels.size() : stride;
  for (size_t start = 0; start < image.pixels.size(); start += piece) {
    std::span<uint8_t> rows(&image.pixels[start], piece);
    Require(platform::ReadValues(file, rows) && platform::ReadValues(file, padding), kUnrecognized);
  }
}

}  // namespace

BmpImage::BmpImage(int32_t width, int32_t height, bool hasAlpha) {
  Require(width > 0 && height > 0, "The image width and height must be positive numbers.");
  infoHeader.size = hasAlpha ? kInfoAndColourSize : sizeof(BmpInfoHeader);
  infoHeader.width = width;
  infoHeader.height = height;
  infoHeader.bitCount = hasAlpha ? 32 : 24;
  infoHeader.compression = hasAlpha ? kBitFieldsCompression : 0;
  // A picture of 5 by 2 pixels at 24 bits has its pixels at 54 and a file size of 54 + 2 * 16 =
  // 86, while `pixels` holds only 2 * 15 = 30 bytes.
  fileHeader.pixelOffset = sizeof(BmpFileHeader) + infoHeader.size;

  const int64_t storedStride = platform::PaddedRowBytes(width, infoHeader.bitCount);
  // The file size is a 32-bit field, so the rows must fit into what the headers leave of it.
  Require(RowsFit(height, storedStride, UINT32_MAX - fileHeader.pixelOffset),
          "The image is too large for a bmp file.");
  fileHeader.fileSize = static_cast<uint32_t>(fileHeader.pixelOffset + storedStride * height);
  rowStride = static_cast<uint32_t>(int64_t{width} * infoHeader.bitCount / 8);
  pixels.resize(size_t{rowStride} * height);
}

BmpImage::BmpImage(const std::string& path) {
  const platform::File file = platform::OpenFile(path, "rb");
  Require(file != nullptr, "Unable to open the input image file.");
  Require(platform::ReadValue(file.get(), fileHeader) && fileHeader.type == BmpFileHeader::kType &&
              platform::ReadValue(file.get(), infoHeader),
          kUnrecognized);
  if (infoHeader.bitCount == 32) ReadColourHeader(file.get(), path, *this);
  // A negative height marks a file stored from the top down. A height of 0 passes here and is
  // refused by ReadPixels.
  Require(infoHeader.height >= 0,
          "The program can treat only bmp images with the origin in the bottom left corner!");
  ReadPixels(file.get(), *this);
}

cv::Mat BmpImageToMat(const BmpImage& image) {
  const int type = PixelFormatToMatType(BitCountToPixelFormat(image.infoHeader.bitCount));
  if (type < 0) return {};
  auto* pixels = const_cast<uint8_t*>(image.pixels.data());  // only read, by the clone
  // The clone owns its pixels, so the matrix may outlive the image. Bytes of 8-bit pictures are
  // copied without looking at a palette.
  return cv::Mat(image.infoHeader.height, image.infoHeader.width, type, pixels).clone();
}

std::unique_ptr<BmpImage> MatToBmpImage(const cv::Mat& matrix) {
  const int type = matrix.type();
  // An empty matrix of an accepted type gets past this test, and the BmpImage constructor then
  // throws.
  if (type != CV_8UC1 && type != CV_8UC3 && type != CV_8UC4) return nullptr;
  auto image = std::make_unique<BmpImage>(matrix.cols, matrix.rows, type == CV_8UC4);
  // Lies over the image's own pixels. Its size and type are those of the result, so the calls
  // below write into it instead of allocating.
  const cv::Mat target(matrix.size(), type == CV_8UC4 ? CV_8UC4 : CV_8UC3, image->pixels.data());
  if (type == CV_8UC1) {
    cv::cvtColor(matrix, target, cv::COLOR_GRAY2BGR);
  } else {
    matrix.copyTo(target);
  }
  return image;
}

}  // namespace kro
