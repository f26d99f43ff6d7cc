/*
 * Checks reading bitmap files, making images from matrices, and refusing damaged files. The
 * refusal tests start from one valid 32-bit file, overwrite or cut off some bytes, write it to
 * disk and compare the message of the exception. Images keep their rows in stored order, so
 * pictures written by OpenCV come back upside down, while files made from a matrix here keep the
 * order of that matrix.
 */
#include "engine/image/bmp_image.h"

#include <climits>

#include <gmock/gmock.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tests/support/pictures.h"
#include "tests/support/scratch.h"

namespace kro {
namespace {

using namespace support;
using testing::StartsWith;
using testing::ThrowsMessage;

constexpr char kUnrecognized[] = "Error! Unrecognized file format.";

// A whole 32-bit file of 3 x 2 pixels.
std::string AlphaFile() {
  const auto image = MatToBmpImage(Noise(3, 2, 4));
  return Bytes(image->fileHeader, image->infoHeader, image->colourHeader) +
         std::string(image->pixels.begin(), image->pixels.end());
}

std::string Patched(size_t offset, const std::string& bytes) {
  // Replaces as many bytes as it puts in, so the file keeps its length and only the chosen header
  // fields change.
  return AlphaFile().replace(offset, bytes.size(), bytes);
}

// What reading a file of these bytes throws; empty when it is read.
std::string Refusal(const std::string& bytes) try {
  WriteBytes("a.bmp", bytes);
  const BmpImage image("a.bmp");
  // Sizes claimed by a header must not lead to more memory than the file has bytes.
  EXPECT_LE(image.pixels.size(), bytes.size());
  EXPECT_LE(BmpImageToMat(image).total(), bytes.size());
  return "";
} catch (const std::runtime_error& error) {
  // Only std::runtime_error becomes text; any other exception fails the test.
  return error.what();
}

TEST(BmpImage, ReadsRowsAsStoredWithoutTheirPadding) {
  for (const int channels : {1, 3}) {
    // Rows in a file are padded to multiples of four bytes. With three channels these widths give
    // 15, 18, 21 and 24 bytes, so each padding from 0 to 3 occurs.
    for (const int width : {5, 6, 7, 8}) {
      const cv::Mat pixels = Noise(width, 3, channels);
      cv::imwrite("a.bmp", pixels);
      EXPECT_TRUE(SamePixels(BmpImageToMat(BmpImage("a.bmp")), UpsideDown(pixels))) << width;
    }
  }
  WriteBytes("a.bmp", AlphaFile());
  EXPECT_TRUE(SamePixels(BmpImageToMat(BmpImage("a.bmp")), Noise(3, 2, 4)));
  EXPECT_TRUE(SamePixels(cv::imread("a.bmp", cv::IMREAD_UNCHANGED), UpsideDown(Noise(3, 2, 4))));
}

TEST(BmpImage, IsMadeFromASizeOrAMatrix) {
  // A view into a wider matrix, so its rows do not follow each other in memory.
  const cv::Mat grey = Noise(9, 4, 1).colRange(1, 6);
  cv::Mat bgr;
  cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
  const auto image = MatToBmpImage(grey);
  EXPECT_TRUE(SamePixels(BmpImageToMat(*image), bgr));
  EXPECT_EQ(image->rowStride, 15U);
  // Rows take 15 bytes in memory but 16 in the file, so the size field says 54 + 4 * 16 = 118,
  // while the pixels start at 54.
  EXPECT_EQ(Bytes(image->fileHeader), "BM" + Bytes(54 + 4 * 16, 0, 54));
  EXPECT_EQ(Bytes(image->infoHeader), Bytes(40, 5, 4, int16_t{1}, int16_t{24}, 0, 0, 0, 0, 0, 0));

  EXPECT_EQ(MatToBmpImage(Noise(2, 2, 2)), nullptr);
  EXPECT_THAT([] { BmpImage(3, 0); }, ThrowsMessage<std::runtime_error>(
                                          "The image width and height must be positive numbers."));
  // The product of these sizes overflows 32 bits and must be refused with the same type of
  // exception.
  EXPECT_THROW(BmpImage(INT_MAX, INT_MAX, true), std::runtime_error);
}

TEST(BmpImage, SaysWhyAFileIsRefused) {
  for (const char* path : {"", ".", "missing.bmp"}) {
    EXPECT_THAT([&] { BmpImage{path}; },
                ThrowsMessage<std::runtime_error>("Unable to open the input image file."));
  }
  EXPECT_EQ(Refusal(Patched(0, "PK")), kUnrecognized);
  // The height is at offset 22, and a negative one means rows stored from the top, which is
  // refused.
  EXPECT_THAT(Refusal(Patched(22, Bytes(-2))), StartsWith("The program can treat only bmp"));
  // Offset 66 holds the alpha mask, and 70 in the next check the colour space.
  EXPECT_THAT(Refusal(Patched(66, Bytes(0))), StartsWith("Unexpected color mask format!"));
  EXPECT_THAT(Refusal(Patched(70, Bytes(0))), StartsWith("Unexpected color space type!"));

  testing::internal::CaptureStderr();
  // The header size is at offset 14, and 123 is one byte short of a header that includes masks and
  // colour space. This case also writes to stderr, hence the capture.
  EXPECT_EQ(Refusal(Patched(14, Bytes(123))), kUnrecognized);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error! The file \"a.bmp\" does not seem to contain bit mask information\n");
}

TEST(BmpImage, NoHeaderGetsMoreThanTheFileHolds) {
  const std::string whole = AlphaFile();
  // Covers cuts inside the headers and, up to one byte before the end, inside the pixels.
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_EQ(Refusal(whole.substr(0, size)), kUnrecognized) << size;
  }
  EXPECT_EQ(Refusal(Patched(10, Bytes(UINT_MAX))), kUnrecognized);
  for (const int width : {INT_MIN, -1, 0, 1, 3, 4, 1 << 16, 1 << 30, INT_MAX}) {
    for (const int height : {0, 1, 1 << 16, INT_MAX}) {
      for (const uint16_t bits : {0, 1, 4, 8, 16, 24, 32, 65535}) {
        // The file holds 24 bytes of pixels. One row of 4 pixels at 32 bits takes 16 and fits; 4
        // pixels at 1 bit do not fill a byte and are refused, as is a depth of 0.
        const bool fits = width > 0 && width <= 4 && height == 1 && bits <= 32 && width * bits >= 8;
        EXPECT_EQ(Refusal(Patched(18, Bytes(width, height, uint16_t{1}, bits))),
                  fits ? "" : kUnrecognized)
            << width << " x " << height << " x " << bits;
      }
    }
  }
}

}  // namespace
}  // namespace kro
