/*
 * Runs the perceptron on overlapping windows, each resampled to its input length, and averages the
 * outputs that land on a column. The output is cleared before the arguments are checked, so the
 * profile must be a different object.
 */
#include <algorithm>
#include <cmath>

#include <opencv2/ml.hpp>

#include "engine/counting/learned/predictors.h"

namespace kro {
namespace {

// The window that would end on the last sample is not run. An infinite output is not counted.
Status average_windows(const Engine& engine, const Curve& profile, int64_t shortestProfile,
                       int64_t length, Curve& out) {
  const int64_t n = std::ssize(profile);
  out.clear();
  if (!engine.Mlp || n < shortestProfile || length < 1) return Status::BadInput;
  out.resize(n);
  std::vector<int> counts(n);
  Curve input;
  cv::Mat output;
  for (int64_t start = 0; start + length < n; ++start) {
    _resample_to_87(Values(profile).subspan(start, length), input);
    // The reshape makes the window a single row, because OpenCV's predict takes each row as one
    // sample.
    engine.Mlp->predict(cv::Mat(input).reshape(1, 1), output);
    if (output.cols != kPerceptronWindow) continue;
    for (int j = 0; j < kPerceptronWindow && start + j < n; ++j) {
      if (std::isinf(output.at<float>(j))) continue;
      out[start + j] += output.at<float>(j);
      ++counts[start + j];
    }
  }
  // With 100 columns and windows of 87, starts 0 to 12 cover columns 0 to 98. Column 99 has count
  // 0, and the divisor 1 keeps it at 0.
  for (int64_t i = 0; i < n; ++i) out[i] /= static_cast<float>(std::max(counts[i], 1));
  return Status::Ok;
}

}  // namespace

Status _predict_mlp(const Engine& engine, const Curve& profile, Curve& out) {
  return average_windows(engine, profile, kPerceptronWindow, kPerceptronWindow, out);
}

Status _predict_mlp_resampled(const Engine& engine, const Curve& profile, Curve& out) {
  const int pitch = engine.MinPlateWidth;
  return average_windows(engine, profile, pitch, _kernel_width(pitch), out);
}

void _resample_to_87(Values source, Curve& out) {
  if (source.size() < kPerceptronWindow) return _stretch_to_87(source, out);
  _shrink_to_87(source, out);  // At equal length, a copy.
}

void _stretch_to_87(Values source, Curve& out) {
  _resample_stretch(source, kPerceptronWindow, out);
}

void _shrink_to_87(Values source, Curve& out) {
  out.assign(kPerceptronWindow, 0.0f);
  const double scale = kPerceptronWindow / static_cast<double>(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    // Of 174 samples, 0 and 1 both fall on place 0, and sample 1 stays. A source of at least 87
    // samples leaves no place empty.
    out[static_cast<size_t>(static_cast<double>(i) * scale)] = source[i];
  }
}

}  // namespace kro
