/*
 * Checks the pitch estimates of both methods on generated waves and on curves short enough to work
 * out by hand. The limits come back through references, the second one above the first. The
 * helpers preset them to values that no pitch has, so that a call which leaves them unwritten can
 * be recognised.
 */
#include "engine/counting/pitch.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "tests/support/engine_test.h"

namespace kro {
namespace {

class Pitch : public support::EngineTest {
 protected:
  static Curve Wave(double pitch, double mean, double amplitude) {
    Curve curve(600);
    for (int x = 0; x < 600; ++x) {
      curve[x] = static_cast<float>(
          std::round(mean - amplitude * std::cos(2 * std::numbers::pi * x / pitch)));
    }
    return curve;
  }

  std::pair<int, int> Learned(const Curve& profile) const {
    std::pair limits(-7, -8);
    engine._estimate_pitch(profile, 60, limits.first, limits.second);
    return limits;
  }

  std::pair<int, int> Estimated(const Curve& profile) {
    engine.MinPlateWidth = engine.MaxPlateWidth = -1;
    engine._estimate_pitch_est(profile, static_cast<int>(profile.size()) / 10, engine.MinPlateWidth,
                               engine.MaxPlateWidth);
    return {engine.MinPlateWidth, engine.MaxPlateWidth};
  }
};

TEST_F(Pitch, OnlyOneAutocorrelationRunsIntoTheMargin) {
  const Curve profile{9, 1, 2, 3, 4};
  // The products are 1 * 2 + 2 * 3 = 8, without the last column. The other form also takes 3 * 4
  // and reaches 20.
  EXPECT_EQ(_autocorrelation(profile, 1, 1), 8 / std::sqrt(5.0 * 13));
  EXPECT_EQ(_autocorrelation_est(profile, 1, 1), 20 / std::sqrt(14.0 * 29));
  // No pair of columns is left, so this is 0 / 0.
  EXPECT_TRUE(std::isnan(_autocorrelation(profile, 1, 9)));
}

TEST_F(Pitch, TheRoughPitchIsTheUpperMedianOfTheDeepestValleys) {
  Curve profile(80, 100);
  // The distances are 10, 11, 19 and 30, and the upper of the middle two is 19.
  for (const int x : {5, 15, 26, 45, 75}) profile[x] = 0;
  EXPECT_EQ(_estimate_rough_pitch(profile, 0), 19);

  // Two shallow valleys behind every fourth deep one are just the 30 % that are left out.
  profile.assign(640, 100);
  // There are 32 deep valleys and 14 shallow ones, and 30 % of 46 is 13.8. If the shallow ones
  // counted, distances of 4, 8, 12 and 16 would pull the median down to 16.
  for (int x = 5; x < 640; x += 20) profile[x] = 0;
  for (int x = 5; x < 560; x += 80) profile[x + 4] = profile[x + 28] = 40;
  EXPECT_EQ(_estimate_rough_pitch(profile, 0), 20);
  EXPECT_EQ(_estimate_rough_pitch({1, 2, 3}, 0), 0);
}

TEST_F(Pitch, TheLearnedEstimateTakesTheFirstLagAbove99Percent) {
  EXPECT_EQ(Learned(Wave(12, 100, 100)), std::pair(12, 13));
  // The wave runs only from 195 to 205, so columns half a pitch apart already correlate above 99
  // %, and lag 6 is taken instead of 12.
  EXPECT_EQ(Learned(Wave(12, 200, 5)), std::pair(6, 7));  // Too little contrast.
  EXPECT_EQ(Learned(Curve(122, 9)), std::pair(-7, -8));
}

TEST_F(Pitch, TheEstimationMethodFindsThePeakOrFallsBack) {
  for (const int pitch : {3, 4, 5, 6, 17, 40}) {
    EXPECT_EQ(Estimated(Wave(pitch, 120, 80)), std::pair(pitch, pitch + 1));
  }
  // A level profile overwrites the preset -1 with INT_MIN, so users of these fields must expect a
  // negative pitch.
  EXPECT_EQ(Estimated(Curve(600, 9)), std::pair(INT_MIN, INT_MIN + 1));
}

}  // namespace
}  // namespace kro
