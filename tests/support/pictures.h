#pragma once

#include <cstdint>
#include <cstring>

#include <opencv2/core.hpp>

#include "kestrovale/image.h"

// Pictures filled and read as a host would, through GetBits and GetPitch alone.
namespace support {

// Bytes that differ from pixel to pixel, the same in every run.
inline cv::Mat Noise(int width, int height, int channels) {
  cv::Mat pixels(height, width, CV_8UC(channels));
  cv::RNG(width + height).fill(pixels, cv::RNG::UNIFORM, 0, 256);
  return pixels;
}

inline bool SamePixels(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

inline cv::Mat UpsideDown(const cv::Mat& pixels) {
  cv::Mat flipped;
  cv::flip(pixels, flipped, 0);
  return flipped;
}

inline uint8_t* PictureRow(ATL::CImage& picture, int y) {
  return static_cast<uint8_t*>(picture.GetBits()) + y * picture.GetPitch();
}

inline void FillPicture(ATL::CImage& picture, const cv::Mat& pixels, bool topDown = false) {
  picture.Create(pixels.cols, topDown ? -pixels.rows : pixels.rows, 8 * pixels.channels());
  for (int y = 0; y < pixels.rows; ++y) {
    std::memcpy(PictureRow(picture, y), pixels.ptr(y), pixels.cols * pixels.elemSize());
  }
}

// A copy with the top row first, of a picture of 8 bits or more.
inline cv::Mat PicturePixels(ATL::CImage& picture) {
  if (picture.IsNull()) return {};
  cv::Mat pixels(picture.GetHeight(), picture.GetWidth(), CV_8UC(picture.GetBPP() / 8));
  for (int y = 0; y < pixels.rows; ++y) {
    std::memcpy(pixels.ptr(y), PictureRow(picture, y), pixels.cols * pixels.elemSize());
  }
  return pixels;
}

}  // namespace support
