/*
 * Reduces a picture to one grey channel, takes a median for each column and rescales the resulting
 * curve. The projection counts bytes into one histogram per column, so it needs a picture with a
 * single channel of bytes. Rescaling changes the curve in place and also leaves a version from 0
 * to 1 in the engine.
 */
#include "engine/counting/profile.h"

#include <algorithm>
#include <array>
#include <functional>

#include <opencv2/imgproc.hpp>

#include "engine/core/engine.h"
#include "engine/image/picture_memory.h"

namespace kro {
namespace {

// The histograms of this many columns fit the first-level cache together.
constexpr int kColumnsAtOnce = 32;

using Histogram = std::array<int, 256>;

// The grey level that would stand at `index` if the counted values were sorted.
int level_at(const Histogram& histogram, int index) {
  // `index` must be below the number of counted values, or the loop runs off the table. With
  // counts 4 and 3 for the levels 0 and 1, index 5 drops to 1, then to -2, and the answer is 1.
  int level = 0;
  while ((index -= histogram[level]) >= 0) ++level;
  return level;
}

void append_medians(const cv::Mat& strip, Curve& profile) {
  std::array<Histogram, kColumnsAtOnce> histograms{};
  const int columns = strip.cols;
  for (int y = 0; y < strip.rows; ++y) {
    const uint8_t* row = strip.ptr(y);
    for (int x = 0; x < columns; ++x) ++histograms[x][row[x]];
  }
  for (int x = 0; x < columns; ++x) {
    // Of 10 rows this takes rank 5 counted from 0, the upper of the two middle values.
    profile.push_back(static_cast<float>(level_at(histograms[x], strip.rows / 2)));
  }
}

}  // namespace

cv::Mat _to_gray8(const cv::Mat& source) {
  if (source.channels() == 4) return _converted(source, cv::COLOR_BGRA2GRAY, 1);
  if (source.channels() == 3) return _converted(source, cv::COLOR_BGR2GRAY, 1);
  return source;
}

Status _get_projection(const cv::Mat& grey, Curve* profile) {
  if (grey.empty()) return Status::EmptyPicture;
  if (!profile) return Status::BadInput;
  profile->clear();
  // 12 rows lose 2 at each end and keep 8; fewer than 5 rows all stay.
  const cv::Mat middle = grey.rowRange(grey.rows / 5, grey.rows - grey.rows / 5);
  for (int x = 0; x < grey.cols; x += kColumnsAtOnce) {
    append_medians(middle.colRange(x, std::min(x + kColumnsAtOnce, grey.cols)), *profile);
  }
  return Status::Ok;
}

bool _has_range(const Curve& curve) {
  // If any two values differ, some two neighbours do as well, so one pass is enough.
  return std::adjacent_find(curve.begin(), curve.end(), std::not_equal_to()) != curve.end();
}

void Engine::_normalize_projection(float lo, float hi, Curve& profile) {
  if (profile.empty()) return;
  const auto [lowest, highest] = std::minmax_element(profile.begin(), profile.end());
  const float minimum = *lowest;
  const float range = *highest - minimum;
  // A flat profile has no range to divide by: with a scale of 0 every value becomes `lo`, and its
  // normalized value 0.
  const float scale = range == 0 ? 0 : (hi - lo) / range;
  const float inverse = range == 0 ? 0 : 1.0f / range;
  NormalizedProfile.clear();
  for (float& value : profile) {
    const float height = value - minimum;
    value = height * scale + lo;
    NormalizedProfile.push_back(height * inverse);
  }
}

}  // namespace kro
