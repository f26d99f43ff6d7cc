#pragma once

#include <opencv2/core/mat.hpp>

#include "engine/core/status.h"
#include "engine/core/workspace.h"

// The missing-valley fillers go back to the picture for gaps that the profile shows too faintly.
// Each searches between the valleys that lie more than `width` * `factor` columns apart.
// The third one is Engine::_fill_missing_valley_svm.
namespace kro {

// For each inner column, the sum over the rows of its differences to both neighbours.
Status _gradient_projection(const cv::Mat& grey, Curve* gradient);

// A picture's gradient projection, made once and only when a filler needs it.
class GradientProfile {
 public:
  explicit GradientProfile(cv::Mat grey) : grey_(std::move(grey)) {}

  const cv::Mat& Picture() const { return grey_; }
  float operator[](int column) {
    if (sums_.empty()) _gradient_projection(grey_, &sums_);
    return sums_[column];
  }

 private:
  cv::Mat grey_;
  Curve sums_;
};

// Takes the column with the strongest gradient.
void _fill_missing_valley(GradientProfile& gradient, const Curve& profile, Marks& marks, int width,
                          float factor);

// Takes the gradient's local maximum that is nearest to the middle.
void _fill_missing_valley_near_mid(GradientProfile& gradient, const Curve& profile, Marks& marks,
                                   int width, float factor);

}  // namespace kro
