#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/workspace.h"

// Finding peaks and valleys: what the two methods have in common.
namespace kro {

// Above every value of a curve.
inline constexpr float kAboveAll = 9999999.0f;

inline PeakRecord _valley_mark(const Curve& curve, int column, MarkKind kind, double score) {
  return {column, curve[column], false, kind, score};
}

// Marks the columns at least `margin` from both ends that pass `isPeak`, or else `isValley`.
// A plateau gets one mark in its middle, and two marks of a type are found `radius` apart or more.
template <class PeakTest, class ValleyTest>
Marks _scan_extrema(const Curve& curve, int margin, int radius, PeakTest isPeak,
                    ValleyTest isValley) {
  const int n = static_cast<int>(curve.size());
  Marks marks;
  int64_t nextPeak = 0;
  int64_t nextValley = 0;
  for (int i = margin; i < n - margin; ++i) {
    const bool peak = i >= nextPeak && isPeak(i);
    if (!peak && !(i >= nextValley && isValley(i))) continue;
    int end = i;
    while (end + 1 < n - radius && curve[end + 1] == curve[i]) ++end;
    marks.push_back({i + (end - i) / 2, curve[i], peak, MarkKind::Scan, 1.0});
    (peak ? nextPeak : nextValley) = std::max<int64_t>(int64_t{i} + radius, end);
    i = end;
  }
  return marks;
}

// Puts the lowest column between two peaks, and the highest one above 0 between two valleys.
void _alternate_marks(const Curve& curve, Marks& marks);

// The distance from each valley to the next.
std::vector<int> _valley_spacings(std::span<const PeakRecord> marks);

}  // namespace kro
