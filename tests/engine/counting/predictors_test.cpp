/*
 * Checks how profiles are resampled, run through a network window by window, and matched against
 * cluster kernels. The network is a single layer with chosen weights and biases, so its outputs
 * can be worked out by hand. Most inputs are ramps, and the results then show which columns were
 * averaged and where the windows were cut.
 */
#include "engine/counting/learned/predictors.h"

#include <cmath>
#include <numeric>

#include "nn/fully_connected_layer.h"
#include "nn/neural_network.h"
#include "tests/support/engine_test.h"

namespace kro {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// A value equals its index, so an average tells which columns went into it.
Curve Ramp(size_t length) {
  Curve ramp(length);
  std::iota(ramp.begin(), ramp.end(), 0.0f);
  return ramp;
}

class Predictors : public support::EngineTest {
 protected:
  // Output j is j + 1 plus the sum of the inputs times `weight`.
  void UseNetwork(size_t inputs, size_t outputs, float weight) {
    auto layer = std::make_shared<Torv::NN::FullyConnectedLayer>(inputs, outputs);
    // The weights come first and the biases last, so only the tail is overwritten with 1, 2, 3 and
    // so on.
    Torv::AlignedFloatVector parameters((inputs + 1) * outputs, weight);
    std::iota(parameters.end() - outputs, parameters.end(), 1.0f);
    layer->SetParameters(parameters);
    engine.Network = std::make_shared<Torv::NN::NeuralNetwork>();
    engine.Network->AddLayer(layer);
  }

  Curve Predict(const Curve& profile, int plateWidth, bool micro = false) {
    engine.PlateWidth = plateWidth;
    engine.MicroMode = micro;
    engine._predict_fc(profile, out);
    return out;
  }

  Curve out;
};

TEST_F(Predictors, ResamplingAveragesOrInterpolates) {
  _resample_stretch(Curve{2, 4}, 4, out);
  EXPECT_THAT(out, ElementsAre(2, 3, 4, 4));
  _resample_to_input(Ramp(120), out);  // Boxes of five, cut at the ends.
  // The last box is centred on the last column and cut there: 117, 118 and 119 give 118, just as
  // 0, 1 and 2 give 1 at the start.
  EXPECT_THAT((Curve{out[0], out[1], out[30], out.at(59)}), ElementsAre(1, 2, 60, 118));
  _resample_from_input_micro(Ramp(60), out);  // Smoothed although the length stays.
  EXPECT_THAT((Curve{out[0], out[1], out.at(59)}), ElementsAre(0.5, 1, 58.5));
  // The size of `out` sets the target length. A single column takes the mean of all sixty, 29.5.
  out.resize(1);
  _resample_from_input_micro(Ramp(60), out);
  EXPECT_THAT(out, ElementsAre(29.5));
  // Three columns are neither stretched nor averaged; they replace what `out` held.
  _resample_from_input(Ramp(3), out);
  EXPECT_EQ(out, Ramp(3));

  _resample_to_87(Ramp(174), out);
  // Column i gets the value at 2 * i + 1.
  EXPECT_THAT((Curve{out[0], out[1], out.at(86)}), ElementsAre(1, 3, 173));
  _resample_to_87(Curve{5}, out);
  EXPECT_EQ(out, Curve(87, 5));
}

TEST_F(Predictors, EachColumnIsTheMeanOfItsWindows) {
  UseNetwork(3, 3, 1);  // The windows give 4 5 6, 7 8 9 and 10 11 12.
  // Column 2 lies in all three windows, as their last, middle and first: (6 + 8 + 10) / 3 = 8.
  // Column 1 lies in two: (5 + 7) / 2 = 6.
  EXPECT_THAT(Predict(Ramp(5), 3), ElementsAre(4, 6, 8, 10, 12));
  // No window fits, so not even the biases show.
  EXPECT_THAT(Predict(Ramp(2), 3), ElementsAre(0, 0));
  EXPECT_THAT(Predict(Ramp(2), -1), ElementsAre(0, 0));
}

TEST_F(Predictors, ANetworkOfAnotherSizeGetsAndGivesZeros) {
  UseNetwork(100, 2, 1);
  // The inputs add up to 6 with zeros in the other 97 places, and the biases make 7 and 8. No
  // output belongs to the third column.
  EXPECT_THAT(Predict({1, 2, 3}, 3), ElementsAre(7, 8, 0));
}

TEST_F(Predictors, AMicroWindowFollowsThePitch) {
  // With weight 0 the network gives 1 to 60 whatever goes in, so only the fitting to the pitch
  // shows: averaged down to 30 columns, or interpolated to 120, where column 3 lies at 1.5 and
  // gets 2.5.
  UseNetwork(60, 60, 0);
  engine.SetPitch(30);
  const Curve single = Predict(Ramp(30), 60, true);
  EXPECT_THAT((Curve{single[0], single[1], single[29]}), ElementsAre(2, 3, 59));
  engine.SetPitch(120);
  EXPECT_EQ(Predict(Ramp(120), 60, true)[3], 2.5f);
}

TEST_F(Predictors, ClusterKernelsAreCorrelatedAndWeighted) {
  out = {7};
  // Without kernels the call succeeds and leaves `out` alone, as does the refusal of two kernels
  // without shares below.
  EXPECT_EQ(_predict_cluster(engine, {0, 1}, out), Status::Ok);
  engine.Clusters.kernels = {{1, 2, 1}, {0, 0, 5}};
  EXPECT_EQ(_predict_cluster(engine, {0, 1}, out), Status::BadInput);
  EXPECT_THAT(out, ElementsAre(7));

  // The mirrored profile is 1 | 1 0 0 0 | 0, and a window of zeros adds nothing.
  engine.Clusters.shares = {0.5f, 0.25f};
  EXPECT_EQ(_predict_cluster(engine, {1, 0, 0, 0}, out), Status::Ok);
  // Column 0 sees 1 1 0. The first kernel gives 3 / (sqrt(2) * sqrt(6)), times its share 0.5; the
  // second has its only weight on the 0.
  EXPECT_THAT(out, Pointwise(FloatNear(1e-6f),
                             Curve{1.5f / std::sqrt(12.0f), 0.5f / std::sqrt(6.0f), 0, 0}));
  EXPECT_THAT(_match_kernel(Curve{3, 3}, Curve(10, 1)), Each(testing::DoubleEq(1)));
}

}  // namespace
}  // namespace kro
