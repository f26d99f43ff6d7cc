#pragma once

#include <algorithm>
#include <vector>

#include <opencv2/core.hpp>

// The filter and the projection in their plainest form: the tests' oracle and the benchmarks'
// baseline.
namespace support {

// An insertion sort for every pixel.
inline cv::Mat PlainMedianFilter(const cv::Mat& source) {
  cv::Mat padded;
  cv::copyMakeBorder(source, padded, 11, 11, 0, 0, cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);
  cv::Mat filtered = padded.clone();
  const int margin = 11 * source.channels();
  const int end = source.cols * source.channels() - margin;
  uint8_t window[22];
  for (int y = 11; y < padded.rows - 11; ++y) {
    for (int x = margin; x < end; ++x) {
      for (int i = 0; i < 22; ++i) {
        const uint8_t value = padded.ptr(y - 11 + i)[x];
        int place = i;
        for (; place > 0 && window[place - 1] > value; --place) window[place] = window[place - 1];
        window[place] = value;
      }
      filtered.ptr(y)[x] = window[11];
    }
  }
  return filtered.rowRange(11, padded.rows - 11);
}

// A sort for every column.
inline std::vector<float> PlainProjection(const cv::Mat& grey) {
  std::vector<float> profile;
  std::vector<uint8_t> column;
  for (int x = 0; x < grey.cols; ++x) {
    column.clear();
    for (int y = grey.rows / 5; y < grey.rows - grey.rows / 5; ++y)
      column.push_back(grey.ptr(y)[x]);
    std::sort(column.begin(), column.end());
    profile.push_back(column[column.size() / 2]);
  }
  return profile;
}

}  // namespace support
