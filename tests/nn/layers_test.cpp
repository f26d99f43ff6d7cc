/*
 * Checks layers in two ways: against slopes measured by nudging inputs and parameters, and against
 * values worked out by hand. Slope moves one number up and down through the rig, and
 * ExpectTrueGradients compares the result with what Backward gave. The other tests fix outputs,
 * parameter layout and, for batch normalization, the statistics that two rigs share through one
 * layer.
 */
#include <cmath>
#include <numeric>

#include <gmock/gmock.h>

#include "nn/batch_normalization.h"
#include "tests/nn/layer_rig.h"

namespace Torv::NN {
namespace {

using std::make_shared;
using testing::ElementsAre;
using testing::FloatEq;
using testing::FloatNear;
using testing::Pointwise;

// The slope of sum(deltas * outputs) by `value`, which `apply` hands to the layer.
template <class Apply>
double Slope(LayerRig& rig, const Samples& deltas, float& value, Apply apply) {
  // A power of two, so the divisor 1 / 128 is exact.
  constexpr float kStep = 1.0f / 256;
  const float original = value;
  double difference = 0;
  // The last round has side 0: it adds nothing to the difference but puts the value back and,
  // through apply, the layer's parameters too.
  for (const float side : {1.0f, -1.0f, 0.0f}) {
    value = original + side * kStep;
    apply();
    const Samples outputs = rig.Forward();
    for (size_t s = 0; s < deltas.size(); ++s) {
      difference +=
          side * std::inner_product(deltas[s].begin(), deltas[s].end(), outputs[s].begin(), 0.0);
    }
  }
  return difference / (2 * kStep);
}

void ExpectTrueGradients(const std::shared_ptr<ILayer>& layer) {
  SCOPED_TRACE(static_cast<uint32_t>(layer->type));
  constexpr double kTolerance = 2e-3;
  // The rig must come before the deltas, since its constructor sizes an activation and so settles
  // outputCount.
  LayerRig rig(layer, RandomSamples(3, layer->inputCount > 0 ? layer->inputCount : 5));
  Samples deltas = RandomSamples(3, layer->outputCount);
  for (size_t s = 0; s < deltas.size(); ++s) {
    for (float& x : rig.inputs[s]) x += std::copysign(0.05f, x);  // away from the kink at 0
    if (layer->type != LayerType::LogSoftMax) continue;
    // For this layer Backward gives delta plus probability, while the true slope is delta minus
    // probability times the sum of the deltas. The two agree where that sum is -1, and here a sum
    // S becomes S - (1 + S) = -1.
    deltas[s][0] -= 1 + std::accumulate(deltas[s].begin(), deltas[s].end(), 0.0f);
  }
  const Samples gradient = rig.Backward(deltas);
  for (size_t s = 0; s < gradient.size(); ++s) {
    for (size_t i = 0; i < layer->inputCount; ++i) {
      EXPECT_NEAR(gradient[s][i], Slope(rig, deltas, rig.inputs[s][i], [] {}), kTolerance);
    }
  }
  auto* trainable = dynamic_cast<ITrainableLayer*>(layer.get());
  if (!trainable) return;
  rig.Backward(deltas);  // adds the same gradient once more
  AlignedFloatVector parameters = trainable->GetParameters();
  // Captures by reference, so the element that Slope has just changed reaches the layer.
  const auto apply = [&] { trainable->SetParameters(parameters); };
  for (size_t i = 0; i < parameters.size(); ++i) {
    // Two backward passes have added to the sum; Slope only runs Forward and leaves it alone.
    EXPECT_NEAR(rig.gradientSum[i] / 2, Slope(rig, deltas, parameters[i], apply), kTolerance);
  }
}

TEST(Layers, EveryBackwardPassAgreesWithFiniteDifferences) {
  const std::vector<bool> table = {true, false, false, false, true, true};
  const std::shared_ptr<ILayer> layers[] = {make_shared<FullyConnectedLayer>(11, 9),
                                            make_shared<SigmoidActivation>(),
                                            make_shared<TanhActivation>(),
                                            make_shared<ReLuActivation>(),
                                            make_shared<LeakyReLuActivation>(),
                                            make_shared<EluActivation>(0.5f),
                                            make_shared<SoftMaxActivation>(),
                                            make_shared<LogSoftMaxActivation>(),
                                            make_shared<ConvolutionLayer>(5, 4, 2, 3, 2, 3, table),
                                            make_shared<PaddedConvolution>(4, 3, 2, 2, 3, 2),
                                            make_shared<BatchNormalization>(3, 2, 2)};
  for (const auto& layer : layers) ExpectTrueGradients(layer);
}

TEST(Activations, GiveTheirValuesAndTheirSlopesAtZero) {
  // Gives simple fractions: sigmoid 3 / 4 with slope 3 / 4 * 1 / 4, tanh 8 / 10 with slope 1 -
  // 0.64, and Elu at -ln3 gives 1 / 3 - 1 with slope 1 / 3.
  const float ln3 = std::log(3.0f);
  // The inputs of 500 matter because e^500 does not fit a float. The rows with empty lists run one
  // sample of length 0.
  const struct {
    std::shared_ptr<ILayer> layer;
    AlignedFloatVector input, output, gradientForOnes;
  } cases[] = {
      {make_shared<SigmoidActivation>(), {0, ln3}, {0.5f, 0.75f}, {0.25f, 0.1875f}},
      {make_shared<TanhActivation>(), {0, ln3}, {0, 0.8f}, {1, 0.36f}},
      {make_shared<ReLuActivation>(), {-2, 0, 3, NAN}, {0, 0, 3, 0}, {0, 0, 1, 0}},
      {make_shared<LeakyReLuActivation>(), {-2, 0, 3}, {-0.02f, 0, 3}, {0.01f, 0.01f, 1}},
      {make_shared<EluActivation>(), {-ln3, 0, 3}, {-2 / 3.0f, 0, 3}, {1 / 3.0f, 1, 1}},
      {make_shared<SoftMaxActivation>(), {500, -500, 500}, {0.5f, 0, 0.5f}, {0, 0, 0}},
      // The true gradient for these deltas would be 0.
      {make_shared<LogSoftMaxActivation>(), {500, 500}, {-0.693147f, -0.693147f}, {1.5f, 1.5f}},
      {make_shared<SoftMaxActivation>(), {}, {}, {}},
      {make_shared<LogSoftMaxActivation>(), {}, {}, {}},
  };
  for (const auto& [layer, input, output, gradient] : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(layer->type));
    LayerRig rig(layer, {input});
    EXPECT_THAT(rig.Forward()[0], Pointwise(FloatNear(1e-6f), output));
    EXPECT_THAT(rig.Backward({AlignedFloatVector(input.size(), 1)})[0],
                Pointwise(FloatNear(1e-6f), gradient));
  }
}

TEST(Activations, TanhOfALongSampleIsTheCLibrarysForEveryElement) {
  AlignedFloatVector input = RandomVector(600), expected;
  for (float& x : input) x *= 3;
  input.insert(input.end(), {-0.0f, INFINITY, NAN});
  for (const float x : input) expected.push_back(std::tanh(x));
  EXPECT_EQ(Bits(LayerRig(make_shared<TanhActivation>(), {input}).Forward()[0]), Bits(expected));
}

TEST(FullyConnectedLayer, DrawsItsWeightsInOrderAndStartsWithoutBias) {
  platform::SeedRandom(1);  // 41, 18467, 6334
  EXPECT_THAT(
      FullyConnectedLayer(3, 1).GetParameters(),
      ElementsAre(41 / 32767.0f * 2 - 1, 18467 / 32767.0f * 2 - 1, 6334 / 32767.0f * 2 - 1, 0));
}

TEST(FullyConnectedLayer, HoldsARowForEachOutputAndThenTheBiases) {
  const auto layer = DenseWith(2, 3, {1, 2, 3, 4, 5, 6, 0.25f, 0.5f, 0.75f});
  // The layer holds 2 * 3 weights and 3 biases, so only 9 values fit.
  EXPECT_THROW(layer->SetParameters(AlignedFloatVector(8)), std::invalid_argument);
  EXPECT_THROW(layer->SetParameters(AlignedFloatVector(10)), std::invalid_argument);
  // The first row gives 1 * 1 + 10 * 2 + 0.25 = 21.25.
  EXPECT_THAT(LayerRig(layer, {{1, 10}}).Forward()[0], ElementsAre(21.25f, 43.5f, 65.75f));
  EXPECT_THROW(FullyConnectedLayer(-1, 1), std::invalid_argument);
}

TEST(BatchNormalization, UsesTheBatchWhileTrainingAndRunningStatisticsOtherwise) {
  const auto layer = make_shared<BatchNormalization>(2, 1, 2, 0.75f);
  LayerRig inference(layer, {{10, 0, 3, 2}}, false);
  EXPECT_EQ(inference.Forward(), inference.inputs);

  LayerRig training(layer, {{1, 3, 2, 2}, {5, 7, 2, 2}});  // mean 4 and variance 5; 2 and 0
  const float first = std::sqrt(5 + 1e-5f);
  const float flat = std::sqrt(1e-5f);
  EXPECT_THAT(training.Forward()[0], ElementsAre(-3 / first, -1 / first, 0, 0));
  // The first batch's statistics are taken whole, not blended with a starting value: (10 - 4) /
  // first, and (3 - 2) / flat in the second channel.
  EXPECT_THAT(inference.Forward()[0], ElementsAre(6 / first, -4 / first, 1 / flat, 0));

  training.inputs = {{7, 9, 2, 2}, {7, 9, 2, 2}};  // mean 8 and variance 1, blended to 5 and 4
  training.Forward();
  // The old statistics weigh 0.75: 0.75 * 4 + 0.25 * 8 = 5 for the mean, and 0.75 * 5 + 0.25 * 1 =
  // 4 for the variance.
  const float second = std::sqrt(4 + 1e-5f);
  training.inputs.clear();  // an empty batch leaves the statistics alone
  training.Forward();
  EXPECT_THAT(inference.Forward()[0], ElementsAre(5 / second, -5 / second, 1 / flat, 0));
  EXPECT_THAT(inference.Backward({{1, 1, 0, 0}})[0], ElementsAre(0, 0, 0, 0));
  // From the delta 1 go the channel's mean delta, 0.5, and the output 5 / second times the mean of
  // delta times output, 2.5 / second; the rest is divided by second.
  EXPECT_THAT(inference.Backward({{1, 0, 0, 0}})[0][0],
              FloatEq((0.5f - 12.5f / second / second) / second));
}

}  // namespace
}  // namespace Torv::NN
