// The learned method's pitch: the spacing of the valleys, confirmed by the autocorrelation.

#include <optional>

#include "engine/core/engine.h"
#include "engine/counting/pitch.h"

namespace kro {
namespace {

constexpr int kPasses = 5;

// The first lag that correlates this well is taken at once. As the mean is not removed, a bright
// profile of low contrast passes at the very first lag, which is half its pitch.
constexpr double kCertainCorrelation = 0.99;

// The best lag is taken when it is at least this near to the rough pitch, as a ratio.
constexpr double kAgreement = 0.7;

std::optional<int> confirm_pitch(const Curve& profile, int margin, int rough) {
  int candidate = 0;
  int lag = rough / 2;
  int end = static_cast<int>(rough * 1.5);
  for (int pass = 0; pass < kPasses; ++pass, end += rough / 3) {
    for (double best = 0.0; lag < end; ++lag) {
      const double correlation = _autocorrelation(profile, margin, lag);
      if (correlation > kCertainCorrelation) return lag;
      if (correlation > best) {
        best = correlation;
        candidate = lag;
      }
    }
    if (_balance<float>(candidate, rough) > kAgreement) return candidate;
  }
  return {};
}

}  // namespace

void Engine::_estimate_pitch(const Curve& profile, int margin, int& lower, int& upper) const {
  if (const auto pitch = confirm_pitch(profile, margin, _estimate_rough_pitch(profile, margin))) {
    lower = *pitch;
    upper = *pitch + 1;
  }
}

}  // namespace kro
