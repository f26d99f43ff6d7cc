/*
 * Smooths, builds and mixes curves in independent helpers that share no state; those returning a
 * Status check their arguments before they touch the output.
 */
#include "engine/counting/curve_tools.h"

#include <numeric>

namespace kro {

Status _moving_average(Curve* curve, int width) {
  if (!curve || (width < 1 && !curve->empty())) return Status::BadInput;
  const int half = width / 2;
  Curve averaged(curve->size());
  // Starting at `width` keeps centre - half inside the curve. The sums go to a separate curve, so
  // each window reads unsmoothed values.
  for (int64_t i = width; i + half < std::ssize(*curve); ++i) {
    const auto centre = curve->begin() + i;
    averaged[i] =
        std::accumulate(centre - half, centre + half + 1, 0.0f) / static_cast<float>(width);
  }
  *curve = std::move(averaged);
  return Status::Ok;
}

Status _get_mean_projection(const cv::Mat& grey, Curve* profile) {
  if (grey.empty()) return Status::EmptyPicture;
  if (!profile) return Status::BadInput;
  for (int x = 0; x < grey.cols; ++x) {
    int64_t sum = 0;
    for (int y = 0; y < grey.rows; ++y) sum += grey.ptr(y)[x];
    profile->push_back(static_cast<float>(sum) / static_cast<float>(grey.rows));
  }
  return Status::Ok;
}

Status _blend_profiles(const Curve& a, float alpha, const Curve& b, Curve& out) {
  // b may be one entry shorter than a, since the last entry is never computed. With alpha 0.25, 8
  // in a and 4 in b give 3 + 2 = 5.
  if (b.size() + 1 < a.size()) return Status::BadInput;
  out.resize(a.size());
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    out[i] = static_cast<float>(b[i] * (1.0 - alpha) + alpha * a[i]);
  }
  return Status::Ok;
}

float _two_thirds(float value) { return (value + value) / 3.0f; }

}  // namespace kro
