#pragma once

#include <cmath>

namespace kro {

// The three sums behind every normalised correlation. Each product is rounded to a float before it
// is added to its double.
struct CorrelationSums {
  double ab = 0;
  double aa = 0;
  double bb = 0;

  CorrelationSums(const float* a, const float* b, int count) {
    for (int i = 0; i < count; ++i) {
      ab += a[i] * b[i];
      aa += a[i] * a[i];
      bb += b[i] * b[i];
    }
  }

  // NaN when a side has no energy, and NaN passes no threshold.
  double Cosine() const { return ab / std::sqrt(aa * bb); }
};

}  // namespace kro
