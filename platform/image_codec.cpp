#include "platform/image_codec.h"

#include <cstring>
#include <utility>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace platform {
namespace {

// The sample that stands for white.
double FullScale(int depth) {
  switch (depth) {
    case CV_8S:
      return INT8_MAX;
    case CV_16U:
      return UINT16_MAX;
    case CV_16S:
      return INT16_MAX;
    case CV_32S:
      return INT32_MAX;
    default:
      return 1.0;
  }
}

cv::Mat WithByteSamples(const cv::Mat& pixels) {
  if (pixels.depth() == CV_8U) return pixels;
  cv::Mat scaled;
  pixels.convertTo(scaled, CV_8U, 255 / FullScale(pixels.depth()));
  return scaled;
}

cv::Mat GreyAndAlphaToBgra(const cv::Mat& pixels) {
  cv::Mat bgra(pixels.size(), CV_8UC4);
  cv::mixChannels(pixels, bgra, {0, 0, 0, 1, 0, 2, 1, 3});
  return bgra;
}

// The grey levels of a 1- or 4-bit bitmap, whose leftmost pixel is in a byte's highest bits.
cv::Mat UnpackIndices(const BITMAP& bitmap) {
  const int bits = bitmap.bmBitsPixel;
  const int perByte = 8 / bits;
  const int white = (1 << bits) - 1;
  cv::Mat grey(bitmap.bmHeight, bitmap.bmWidth, CV_8UC1);
  for (int y = 0; y < grey.rows; ++y) {
    for (int x = 0; x < grey.cols; ++x) {
      const int index = bitmap.Row(y)[x / perByte] >> (8 - bits - x % perByte * bits) & white;
      grey.at<uint8_t>(y, x) = index * 255 / white;
    }
  }
  return grey;
}

// Grey, BGR or BGRA, top row first.
cv::Mat UprightPixels(const BITMAP& bitmap) {
  if (bitmap.bmBitsPixel < 8) return UnpackIndices(bitmap);
  const cv::Mat stored(bitmap.bmHeight, bitmap.bmWidth, CV_8UC(bitmap.bmBitsPixel / 8),
                       bitmap.bmBits, bitmap.bmWidthBytes);
  cv::Mat pixels = bitmap.topDown ? stored : cv::Mat();
  if (!bitmap.topDown) cv::flip(stored, pixels, 0);
  if (bitmap.bmBitsPixel == 16) cv::cvtColor(pixels, pixels, cv::COLOR_BGR5552BGR);
  return pixels;
}

}  // namespace

HBITMAP DecodeImage(std::span<const uint8_t> file) {
  if (file.empty() || !std::in_range<int>(file.size())) return nullptr;
  const cv::_InputArray bytes(file.data(), static_cast<int>(file.size()));
  cv::Mat pixels = WithByteSamples(cv::imdecode(bytes, cv::IMREAD_UNCHANGED));
  if (pixels.empty()) return nullptr;
  if (pixels.channels() == 2) pixels = GreyAndAlphaToBgra(pixels);

  // A count takes the rows of an 8-bit picture as they lie in memory.
  const int height = pixels.channels() == 1 ? -pixels.rows : pixels.rows;
  HBITMAP bitmap = CreateDIBSection(pixels.cols, height, 8 * pixels.channels(), Pixels::kUnset);
  if (const auto target = GetObjectA(bitmap)) {
    for (int y = 0; y < pixels.rows; ++y) {
      std::memcpy(target->Row(y), pixels.ptr(y), pixels.cols * pixels.elemSize());
    }
  }
  return bitmap;
}

std::vector<uint8_t> EncodeImage(const BITMAP& bitmap, const std::string& extension) {
  std::vector<uint8_t> file;
  if (!cv::imencode(extension, UprightPixels(bitmap), file)) return {};
  return file;
}

}  // namespace platform
