// Marks the profile at the scale of the pitch, then looks again wherever two valleys lie too far
// apart for one sheet.

#include "engine/counting/estimation/peaks.h"

#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

#include "engine/core/log.h"
#include "engine/counting/marks.h"

namespace kro {

float clear_edge_min_step = 25.0f;

namespace {

// A dip is a missing valley when its two sides are at least this much alike.
constexpr double kWidthBalance = 0.401;
constexpr double kLevelBalance = 0.45;
constexpr double kMissingValleyScore = 0.9;

// Up to this pitch a gap can be too fine for a dip, and show as a step only.
constexpr int kClearEdgePitch = 6;
constexpr double kClearEdgeDistance = 0.6;  // In pitches, from either valley.
constexpr double kClearEdgeScore = 0.75;
constexpr int kLoweringDistance = 6;
constexpr float kLoweredClearEdgeStep = 18.0f;

template <class Compare>
bool dominates(const Curve& profile, int column, int radius, Compare compare) {
  for (int k = 1; k <= radius; ++k) {
    if (!compare(profile[column], profile[column - k])) return false;
    if (!compare(profile[column], profile[column + k])) return false;
  }
  return true;
}

bool is_dip(const Curve& profile, int x) { return dominates(profile, x, 1, std::less()); }

float mean_between(const Curve& profile, int left, int right) {
  const float sum = std::accumulate(profile.begin() + left + 1, profile.begin() + right, 0.0f);
  return sum / static_cast<float>(right - left - 1);
}

float step_at(const Curve& profile, int x) { return std::abs(profile[x] - profile[x + 1]); }

// Of the balanced dips, the one that lies farthest from the middle.
std::optional<int> find_missing_valley(const Curve& profile, int left, int right) {
  std::optional<int> best;
  float bestBalance = 0;
  for (int x = left + 1; x < right - 1; ++x) {
    const auto balance = _balance<float>(x - left - 1, right - x - 1);
    if (!is_dip(profile, x) || balance <= kWidthBalance) continue;
    const bool level = _balance<float>(mean_between(profile, left, x),
                                       mean_between(profile, x, right)) > kLevelBalance;
    if (level && (!best || balance < bestBalance)) {
      best = x;
      bestBalance = balance;
    }
  }
  return best;
}

// The steepest step near the middle.
std::optional<int> find_clear_edge(const Curve& profile, int left, int right, int pitch) {
  if (pitch > kClearEdgePitch || right - left < 3 * int64_t{pitch} / 2) return {};
  std::optional<int> best;
  for (int x = left + 1; x < right - 1; ++x) {
    if (is_dip(profile, x)) continue;
    if (right - left == kLoweringDistance) clear_edge_min_step = kLoweredClearEdgeStep;
    const float toBeat = best ? step_at(profile, *best) : clear_edge_min_step;
    if (step_at(profile, x) > toBeat && std::abs(2 * x - left - right) <= pitch / 2 &&
        static_cast<double>(std::min(x - left, right - x)) / pitch > kClearEdgeDistance) {
      best = x;
    }
  }
  return best;
}

// Inserts at most one valley between the marks `from` and `to`.
void search_gap(Engine& engine, const Curve& profile, int pitch, Marks& marks, int from, int to) {
  const int left = marks[from].pos;
  const int right = marks[to].pos;
  if (right - left <= 7 * int64_t{pitch} / 6) return;
  const auto valley = find_missing_valley(profile, left, right);
  const auto edge = find_clear_edge(profile, left, right, pitch);  // Even so, for its threshold.
  if (!valley && !edge) return;

  const int x = valley ? *valley : *edge;
  const int behind = from + 1 != to && marks[from + 1].pos <= x ? from + 1 : from;
  marks.insert(
      marks.begin() + behind + 1,
      _valley_mark(profile, x, MarkKind::GapStage, valley ? kMissingValleyScore : kClearEdgeScore));
  if (!engine.DebugMode) return;
  if (valley) return _log(engine, L"Insert valey at pos=%d, x=%d\n", behind, x);
  _log(engine, L"Insert clear edge at pos=%d, x=%d, value=%.02f\n", behind, x, step_at(profile, x));
}

}  // namespace

void Engine::_find_peaks_est(const Curve& profile, int pitch, Marks& marks, bool noInsert) {
  if (profile.empty()) return;
  const int radius = std::max(pitch / 2, 0);
  marks = _scan_extrema(
      profile, radius, radius,
      [&](int x) { return dominates(profile, x, radius, std::greater_equal()); },
      [&](int x) { return dominates(profile, x, radius, std::less_equal()); });
  _alternate_marks(profile, marks);
  if (noInsert) return;

  // An insertion pushes the current valley on, so the walk meets it again, now from the mark right
  // before it: a long gap gets one valley a visit. The last mark is never visited.
  std::optional<int> previous;
  for (int i = 0; i + 1 < std::ssize(marks); ++i) {
    if (marks[i].isMax) continue;
    if (previous) search_gap(*this, profile, pitch, marks, *previous, i);
    previous = i;
  }
}

}  // namespace kro
