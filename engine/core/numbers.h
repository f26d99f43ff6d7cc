#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace kro {

// The nearest int. Limits and regions come from outside, so their arithmetic is done in 64 bits.
inline int _saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The smaller by the larger, in the precision of Real: 1 for equal values, NaN for two zeros.
template <class Real, class T>
Real _balance(T a, T b) {
  return static_cast<Real>(std::min(a, b)) / static_cast<Real>(std::max(a, b));
}

// The middle value of a list that is not empty; of two middle values, the larger.
template <class T>
T _upper_median(std::vector<T> values) {
  const auto middle = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace kro
