// From the prediction to the plates: marks, a valley at each end, pruning, and the split.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/engine.h"
#include "engine/counting/marks.h"
#include "engine/counting/plates.h"

namespace kro {
namespace {

// A hump is shallow below the typical amplitude divided by this.
constexpr double kShallowDivisor = 3.5;

// Whether no neighbour within the radius `beats` the column. A neighbour inside the margin at
// either end is read at the margin's edge instead, as the prediction is unreliable out there.
template <class Compare>
bool unbeaten(const Curve& curve, int column, int radius, int64_t margin, Compare beats) {
  const int64_t n = std::ssize(curve);
  const int64_t leftmost = std::min(margin, n - 1);
  const int64_t rightmost = std::max<int64_t>(n - margin, 0);
  for (int64_t distance = 1; distance <= std::min<int64_t>(radius, n); ++distance) {
    if (beats(curve[std::max(column - distance, leftmost)], curve[column])) return false;
    if (beats(curve[std::min(column + distance, rightmost)], curve[column])) return false;
  }
  return true;
}

Marks scan(const Curve& curve, int pitch) {
  const int64_t valleyMargin = std::max<int64_t>(1, 2 * int64_t{pitch} / 5);
  const int peakMargin = std::max(1, pitch / 7);
  const int radius = std::max(0, pitch < 8 ? pitch / 2 : pitch / 3);
  return _scan_extrema(
      curve, 0, radius,
      [&](int x) { return unbeaten(curve, x, radius, peakMargin, std::greater()); },
      [&](int x) { return unbeaten(curve, x, radius, valleyMargin, std::less()); });
}

// Makes the marks begin and end with a valley of value 0 on the curve's ends. The scan has found
// at least one mark: the highest value is a peak.
void anchor_ends(Curve& curve, Marks& marks) {
  const int last = static_cast<int>(curve.size()) - 1;
  curve.front() = curve.back() = 0;

  if (marks.front().isMax) {
    marks.front().pos = std::max(marks.front().pos, 1);
    marks.insert(marks.begin(), PeakRecord{});
  }
  marks.front() = _valley_mark(curve, 0, MarkKind::Scan, 1.0);

  if (marks.back().isMax) {
    marks.back().pos = std::min(marks.back().pos, last - 1);
    marks.emplace_back();
  }
  marks.back() = _valley_mark(curve, last, MarkKind::Scan, 1.0);
}

float amplitude(const PeakRecord& a, const PeakRecord& b) { return std::abs(a.value - b.value); }

// The median step between neighbouring marks, without the last one.
float typical_amplitude(const Marks& marks) {
  std::vector<float> amplitudes;
  for (size_t i = 1; i + 1 < marks.size(); ++i) {
    if (marks[i - 1].isMax != marks[i].isMax)
      amplitudes.push_back(amplitude(marks[i - 1], marks[i]));
  }
  return amplitudes.size() > 1 ? _upper_median(amplitudes) : 0.0f;
}

// Levels the curve between two valleys, and moves the left one into a notch in the middle.
void merge_valleys(Curve& curve, PeakRecord& left, const PeakRecord& right) {
  const float level = (right.value + left.value) * 0.5f;
  std::fill(curve.begin() + left.pos, curve.begin() + right.pos + 1, level);
  left.pos = (left.pos + right.pos) / 2;
  left.value = curve[left.pos] = level - 1.0f;
}

// Removes the hump at the marks left, peak, right if it is shallow. A side that ends the curve
// counts as shallow, so a curve with a single hump has no sheet.
void prune_hump(Curve& curve, Marks& marks, size_t left, size_t peak, size_t right,
                double shallow) {
  if (marks[left].pos >= marks[peak].pos || marks[peak].pos >= marks[right].pos) return;
  const bool atStart = marks[left].pos == 0;
  const bool atEnd = marks[right].pos == std::ssize(curve) - 1;
  // Signed: the scan can mark a valley on an outer hump's flank, with a lower "peak" beside it.
  const bool lowRise = marks[peak].value - marks[left].value < shallow;
  const bool lowFall = marks[peak].value - marks[right].value < shallow;
  const auto remove = [&](size_t first, size_t second) {
    marks.erase(marks.begin() + first);
    marks.erase(marks.begin() + second);
  };
  if (atEnd && lowRise) {
    remove(peak, left);
  } else if (atStart && lowFall) {
    remove(right, peak);
  } else if ((atEnd || lowFall) && (atStart || lowRise)) {
    merge_valleys(curve, marks[left], marks[right]);
    remove(right, peak);
  }
}

// The indices are not adjusted after a removal, so the hump behind a pruned one is not tested.
void prune_shallow_humps(Curve& curve, Marks& marks) {
  const double shallow = typical_amplitude(marks) / kShallowDivisor;
  std::optional<size_t> lastValley;
  std::optional<size_t> lastPeak;
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].isMax) {
      lastPeak = i;
      continue;
    }
    if (lastValley && lastPeak) prune_hump(curve, marks, *lastValley, *lastPeak, i, shallow);
    lastValley = i;
  }
}

}  // namespace

void Engine::_find_peaks(Curve& curve, int pitch, Marks& marks) const {
  if (curve.empty()) return;
  marks = scan(curve, pitch);
  anchor_ends(curve, marks);
  _alternate_marks(curve, marks);
  prune_shallow_humps(curve, marks);
}

Status Engine::_split_plates(const Curve& curve, const Marks& marks,
                             std::vector<PlateRecord>& plates) {
  if (curve.empty() || marks.empty()) return Status::BadInput;
  const Gaps gaps = _valleys(marks);
  const int width = MeanPlateWidth();
  const int narrowWidth = width / 2;
  if (gaps.size() > 1) plates = _plates_between(*this, curve, marks, gaps, width, narrowWidth);
  return Status::Ok;
}

}  // namespace kro
