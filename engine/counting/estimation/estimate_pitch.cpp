// The estimation method's pitch: the first peak of the autocorrelation, and for the finest
// stacks the spacing of the valleys.

#include <climits>
#include <cmath>
#include <numeric>
#include <optional>

#include "engine/core/engine.h"
#include "engine/counting/marks.h"
#include "engine/counting/pitch.h"

namespace kro {
namespace {

// Up to this pitch the autocorrelation is too coarse to be trusted alone.
constexpr int kFinePitch = 5;

// Valleys are regular when their spacings stray from the mean by less than this share of it.
constexpr float kRegularDeviation = 0.25f;

std::optional<int> first_correlation_peak(const Curve& profile, int margin) {
  std::optional<int> limit;  // Set at the first rise; a bump right behind that is noise.
  double previous = 1.0;
  for (int lag = 1; lag < margin - 1; ++lag) {
    const double correlation = _autocorrelation_est(profile, margin, lag);
    if (!limit && correlation > previous) limit = lag < 7 ? lag : 5 * lag / 3;
    if (limit && lag > *limit && correlation < previous) return lag - 1;
    previous = correlation;
  }
  return {};
}

struct Trial {
  int pitch = INT_MIN;  // Stays so without a single spacing.
  bool regular = false;
};

Trial measure_middle_half(const Marks& marks) {
  const std::vector<int> spacings =
      _valley_spacings({marks.begin() + marks.size() / 4, marks.begin() + 3 * marks.size() / 4});
  if (spacings.empty()) return {};
  const auto count = static_cast<float>(spacings.size());
  const float mean = static_cast<float>(std::reduce(spacings.begin(), spacings.end())) / count;
  int deviation = 0;  // Truncated at every step, so that differences below a column never add up.
  for (const int spacing : spacings) {
    deviation = static_cast<int>(static_cast<float>(deviation) +
                                 std::abs(static_cast<float>(spacing) - mean));
  }
  return {static_cast<int>(mean), static_cast<float>(deviation) / count / mean < kRegularDeviation};
}

// The first trial with regular valleys decides; failing that, three trials that agree.
std::optional<int> pitch_of_valleys(Engine& engine, const Curve& profile) {
  std::vector<int> candidates;
  for (const int trialPitch : {2, 3, 4}) {
    engine.MinPlateWidth = trialPitch;  // The last one stays as the lower limit if none decides.
    Marks marks;
    engine._find_peaks_est(profile, trialPitch, marks, true);
    const Trial trial = measure_middle_half(marks);
    if (trial.regular) return trial.pitch;
    candidates.push_back(trial.pitch);
  }
  if (candidates[0] == candidates[1] && candidates[1] == candidates[2]) return candidates[0];
  return {};
}

}  // namespace

void Engine::_estimate_pitch_est(const Curve& profile, int margin, int& lower, int& upper) {
  const auto adopt = [&](int pitch) {
    lower = pitch;
    upper = _saturate(int64_t{pitch} + 1);
  };
  adopt(first_correlation_peak(profile, margin).value_or(MeanPlateWidth()));
  if (lower > kFinePitch) return;
  if (const auto pitch = pitch_of_valleys(*this, profile)) adopt(*pitch);
}

}  // namespace kro
