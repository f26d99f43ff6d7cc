#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kro {

// A half sine midway between two gap centres. Its first value is 0; its last is not quite.
class Hump {
 public:
  // Nothing when it would not lie whole within `columns`.
  static std::optional<Hump> Between(int leftCentre, int rightCentre, int plateWidth, int columns) {
    const int half = std::min((rightCentre - leftCentre) / 2, plateWidth / 2);
    const int middle = (leftCentre + rightCentre) / 2;
    if (half < 0 || middle - half < 0 || middle + half >= columns) return {};
    return Hump(middle - half, middle + half);
  }

  float NextValue() {
    const double value = std::max(std::sin(angle_), 0.0);
    angle_ += std::numbers::pi / (last - first + 1);
    return static_cast<float>(value);
  }

  int first;
  int last;

 private:
  Hump(int firstColumn, int lastColumn) : first(firstColumn), last(lastColumn) {}

  double angle_ = 0.0;
};

}  // namespace kro
