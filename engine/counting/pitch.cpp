/*
 * Measures how well a profile matches itself at a given lag, and guesses such a lag from its
 * valleys. The guess collects one minimum for each low run in each quarter, drops the shallowest
 * when there are many, and takes the upper median of the spacings.
 */
#include "engine/counting/pitch.h"

#include <algorithm>

#include "engine/core/numbers.h"
#include "engine/counting/correlation.h"
#include "engine/counting/marks.h"

namespace kro {
namespace {

// Of many valleys only this share, the deepest, is trusted.
constexpr double kDeepestShare = 0.7;
constexpr double kFewValleys = 20.0;

double correlate(const Curve& profile, int start, int lag, int pairs) {
  const float* first = profile.data() + start;
  // Without pairs, `first + lag` could point past the end of the profile, so it is not formed.
  return CorrelationSums(first, pairs > 0 ? first + lag : first, pairs).Cosine();
}

// Appends the lowest sample of every run that lies in the lower half of the stretch's range.
void append_valley_minima(const Curve& profile, int first, int end, Marks& minima) {
  const auto [low, high] = std::minmax_element(profile.begin() + first, profile.begin() + end);
  // In a flat stretch the threshold equals every value, so the whole stretch is one run, marked at
  // its first column.
  const auto threshold = static_cast<float>(0.5 * *low + 0.5 * *high);
  for (int i = first; i < end; ++i) {
    if (profile[i] > threshold) continue;
    const PeakRecord sample = _valley_mark(profile, i, MarkKind::Scan, 1.0);
    // A new stretch opens a new run, so `back()` never reaches into the quarter before. A run
    // across the border gives two marks.
    if (i == first || profile[i - 1] > threshold) {
      minima.push_back(sample);
    } else if (sample.value < minima.back().value) {
      minima.back() = sample;
    }
  }
}

void keep_deepest(Marks& minima) {
  const double kept = kDeepestShare * static_cast<double>(minima.size());
  // 28 valleys give 19.6 and all stay; 29 give 20.3 and 20 stay.
  if (kept <= kFewValleys) return;
  std::stable_sort(minima.begin(), minima.end(),
                   [](auto& a, auto& b) { return a.value < b.value; });
  minima.resize(static_cast<size_t>(kept));
  // _valley_spacings subtracts neighbours, so the order by column must be restored.
  std::sort(minima.begin(), minima.end(), [](auto& a, auto& b) { return a.pos < b.pos; });
}

}  // namespace

double _autocorrelation(const Curve& profile, int margin, int lag) {
  return correlate(profile, margin, lag, static_cast<int>(profile.size()) - 2 * margin - lag);
}

// For 1000 columns, a margin of 100 and a lag of 50 this compares 800 pairs, and _autocorrelation
// 750.
double _autocorrelation_est(const Curve& profile, int margin, int lag) {
  return correlate(profile, margin, lag, static_cast<int>(profile.size()) - 2 * margin);
}

int _estimate_rough_pitch(const Curve& profile, int margin) {
  // Each quarter has a threshold of its own, against uneven lighting.
  const int quarter = (static_cast<int>(profile.size()) - 2 * margin) / 4;
  Marks minima;
  for (int i = 0; i < 4 && quarter > 0; ++i) {
    append_valley_minima(profile, margin + i * quarter, margin + (i + 1) * quarter, minima);
  }
  keep_deepest(minima);
  const std::vector<int> spacings = _valley_spacings(minima);
  return spacings.empty() ? 0 : _upper_median(spacings);
}

}  // namespace kro
