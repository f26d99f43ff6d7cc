/*
 * Works on marks in ascending column order. One step fills the space between two neighbouring
 * marks of the same type with one of the other type, and the other lists the distances between
 * valleys, passing over the peaks.
 */
#include "engine/counting/marks.h"

#include <optional>

namespace kro {
namespace {

constexpr double kAlternationScore = 0.8;

std::optional<PeakRecord> opposite_between(const Curve& curve, const PeakRecord& left,
                                           const PeakRecord& right) {
  const bool wantPeak = !left.isMax;
  std::optional<PeakRecord> best;
  float toBeat = wantPeak ? 0.0f : kAboveAll;
  for (int column = left.pos + 1; column < right.pos; ++column) {
    // The strict comparison keeps the leftmost of equal columns.
    if (wantPeak ? curve[column] > toBeat : curve[column] < toBeat) {
      toBeat = curve[column];
      best = {column, toBeat, wantPeak, MarkKind::Alternation, kAlternationScore};
    }
  }
  return best;
}

}  // namespace

void _alternate_marks(const Curve& curve, Marks& marks) {
  for (size_t i = 0; i + 1 < marks.size(); ++i) {
    if (marks[i].isMax != marks[i + 1].isMax) continue;
    if (const auto mark = opposite_between(curve, marks[i], marks[i + 1])) {
      // The next pass compares the new mark with the right one of the pair, finds different types
      // and moves on.
      marks.insert(marks.begin() + i + 1, *mark);
    }
  }
}

std::vector<int> _valley_spacings(std::span<const PeakRecord> marks) {
  std::vector<int> spacings;
  const PeakRecord* previous = nullptr;
  for (const PeakRecord& mark : marks) {
    if (mark.isMax) continue;
    if (previous) spacings.push_back(mark.pos - previous->pos);
    previous = &mark;
  }
  return spacings;
}

}  // namespace kro
