#include "engine/core/weights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/numbers.h"

namespace kro {
namespace {

using std::numbers::pi;

// A triangle that reaches `height` in the middle. A single column has no middle and stays 0.
double triangle(double height, int n, int i) {
  const int half = n / 2;
  return half == 0 ? 0.0 : height * (i <= half ? i : n - i) / half;
}

}  // namespace

int _same_width(int width) { return width; }

int _kernel_width(int width) { return _saturate(2 * int64_t{width} + 1); }

double _half_sine_weight(int n, int i) {
  return static_cast<float>(std::max(0.0, std::sin(i * pi / n)));
}

double _clipped_triangle_weight(int n, int i) { return std::min(triangle(1.5, n, i), 1.0); }

double _triangle_weight(int n, int i) { return triangle(1.0, n, i); }

double _raised_sine_weight(int n, int i) {
  return 0.5 + 0.5 * std::sin((i - 0.25 * n) * (2 * pi / n));
}

}  // namespace kro
