#include "engine/core/file_helpers.h"

#include <opencv2/imgcodecs.hpp>

#include "platform/files.h"

namespace kro {
namespace {

// OpenCV throws for no bytes at all, and for a header with an absurd size.
template <class Decode>
cv::Mat decoded_or_empty(Decode decode) {
  try {
    return decode();
  } catch (const cv::Exception&) {
    return {};
  }
}

}  // namespace

bool _file_exists(const std::wstring& path) { return platform::PathExists(path); }

bool _file_exists_a(const std::string& path) { return platform::PathExists(path); }

uint32_t _file_size(const std::wstring& path) {
  const platform::File file = platform::OpenFile(path, "rb");
  return file ? static_cast<uint32_t>(platform::FileSize(file.get())) : 0;
}

cv::Mat _read_gray_image(const std::wstring& path) {
  const auto bytes = platform::ReadFile(path);
  if (!bytes) return cv::Mat::zeros(1, 1, CV_8UC1);
  return decoded_or_empty([&] { return cv::imdecode(*bytes, cv::IMREAD_GRAYSCALE); });
}

cv::Mat _read_gray_image_a(const std::string& path) {
  return decoded_or_empty(
      [&] { return cv::imread(platform::Path(path).Native(), cv::IMREAD_GRAYSCALE); });
}

}  // namespace kro
