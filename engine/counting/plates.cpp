#include "engine/counting/plates.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/counting/marks.h"

namespace kro {
namespace {

constexpr int kUnset = -1;

// A gap that has grown to more than this many times its first width has left its valley.
constexpr float kMostWidening = 2.0f;

struct Edges {
  int left = kUnset;
  int right = kUnset;
};

// How far the gap lies below the lower of the peaks beside it.
float depth_of(const Marks& marks, const IndexedPeak& gap) {
  const auto top = [&](int index) {
    const PeakRecord& mark = marks[std::clamp(index, 0, static_cast<int>(marks.size()) - 1)];
    return mark.isMax ? mark.value : kAboveAll;
  };
  return std::min(top(gap.index - 1), top(gap.index + 1)) - gap.value;
}

// Floods the valley level by level and returns its shores. The absolute level is bounded by the
// relative depth, so a valley that lies high on the curve is not flooded at all.
Edges flood(const Curve& curve, const IndexedPeak& gap, float depth, int64_t reach) {
  const int64_t leftmost = std::max<int64_t>(gap.pos - reach, 0);
  const int64_t rightmost = std::min<int64_t>(gap.pos + reach, std::ssize(curve) - 1);
  Edges accepted;
  int firstWidth = 0;
  // The shores only move outward, so each level's scans go on where the last ones stopped.
  int left = gap.pos;
  int right = gap.pos;
  for (int level = static_cast<int>(gap.value); depth > static_cast<float>(level); ++level) {
    while (left >= leftmost && curve[left] <= static_cast<float>(level)) --left;
    while (right <= rightmost && curve[right] <= static_cast<float>(level)) ++right;
    if (left < leftmost && right > rightmost) break;  // No higher level can find a shore.

    const Edges shores{left >= leftmost ? left : accepted.left,
                       right <= rightmost ? right : accepted.right};
    const int width = shores.right - shores.left;
    if (firstWidth == 0) {
      firstWidth = width;
    } else if (static_cast<float>(width) / static_cast<float>(firstWidth) > kMostWidening) {
      break;
    }
    accepted = shores;
  }
  return accepted;
}

Edges narrowest_edges(const Curve& curve, const IndexedPeak& gap) {
  return {gap.pos, std::min(gap.pos + 1, static_cast<int>(curve.size()) - 1)};
}

Edges widened_edges(const Curve& curve, const Marks& marks, const IndexedPeak& gap, int64_t reach) {
  const Edges narrowest = narrowest_edges(curve, gap);
  Edges edges = flood(curve, gap, depth_of(marks, gap), reach);
  if (edges.left == kUnset) edges.left = narrowest.left;
  if (edges.right == kUnset) edges.right = narrowest.right;
  if (edges.right == edges.left) ++edges.right;
  return edges;
}

}  // namespace

Gaps _valleys(const Marks& marks) {
  Gaps valleys;
  for (int i = 0; i < std::ssize(marks); ++i) {
    if (!marks[i].isMax) valleys.push_back({marks[i], i});
  }
  return valleys;
}

std::vector<PlateRecord> _plates_between(Engine& engine, const Curve& curve, const Marks& marks,
                                         const Gaps& gaps, int64_t reach, double narrowWidth) {
  std::vector<PlateRecord> plates;
  int start = 0;
  for (size_t i = 0; i < gaps.size(); ++i) {
    const bool inner = i > 0 && i + 1 < gaps.size();
    const Edges edges =
        inner ? widened_edges(curve, marks, gaps[i], reach) : narrowest_edges(curve, gaps[i]);
    if (i > 0) {
      plates.push_back({start, std::max(edges.left, start + 1), gaps[i - 1].score, gaps[i].score});
      if (engine.DebugMode && edges.left - start < narrowWidth) {
        _log(engine, L"Too narrow plate at pos=%d\n", 2 * i - 1);  // Counts edges, two a gap.
      }
    }
    start = edges.right;
  }
  return plates;
}

}  // namespace kro
