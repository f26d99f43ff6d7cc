#pragma once

#include <cstdint>
#include <string>

#include <opencv2/core/mat.hpp>

namespace kro {

bool _file_exists(const std::wstring& path);
bool _file_exists_a(const std::string& path);

// The low 32 bits of the size; 0 when the file cannot be opened.
uint32_t _file_size(const std::wstring& path);

// The picture in 8-bit grey. A file that cannot be opened gives one black pixel, and a file that
// does not decode gives an empty matrix.
cv::Mat _read_gray_image(const std::wstring& path);

// The same, but empty in both cases.
cv::Mat _read_gray_image_a(const std::string& path);

}  // namespace kro
