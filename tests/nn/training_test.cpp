/*
 * Trains tiny networks whose costs can be worked out by hand, and checks cost, printed text and
 * parameters afterwards. RunEpoch captures what the trainer prints together with the cost it
 * returns, and Summary builds the closing lines to expect. The last tests compare whole runs, once
 * bit by bit against a plain backward pass and once by what the network has learned.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "tests/nn/networks.h"
#include "tests/support/scratch.h"

namespace Torv::NN::Training {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

struct Epoch {
  float cost = 0;
  std::string printed;
};

Epoch RunEpoch(NetworkTraining& trainer, const Samples& inputs, const Samples& targets,
               size_t batchSize) {
  Epoch epoch;
  epoch.printed = support::Printed(
      [&] { epoch.cost = trainer.TrainEpoch(PointersTo(inputs), PointersTo(targets), batchSize); });
  return epoch;
}

// The rate is 100 times the mean distance of the printed costs from their average: 1 and 5 both
// lie 2 from 3, which gives 200.00.
std::string Summary(const std::string& rate) {
  return "\n===> Convergence rate=" + rate + "%.\n" + std::string(36, '=') + " \n";
}

// Outputs its input and never learns, so against a target of 0 a sample x costs x * x / 2.
std::shared_ptr<NetworkTraining> FrozenTrainer() {
  return TrainerOf(Chain({DenseWith(1, 1, {1, 0})}), 0);
}

TEST(Training, AStepAveragesTheBatchAndLooksAheadAlongTheVelocity) {
  const auto layer = DenseWith(1, 2, {0, 0, 1, 2});
  const auto trainer = TrainerOf(Chain({layer}), 0.01f);
  // The outputs are 1 and 2, so the cost is (1 + 4) / 2 / 2. The first weight's gradient averages
  // 1 * 1 and 1 * 3 to 2, its velocity is -0.01 * 2, and a momentum of 0.7 makes the step 1.7
  // times that: -0.034.
  EXPECT_EQ(trainer->TrainSampleBatch({{1}, {3}}, {{0, 0}, {0, 0}}), 1.25f);
  EXPECT_THAT(layer->GetParameters(),
              ElementsAre(FloatEq(-0.034f), FloatEq(-0.068f), FloatEq(0.983f), FloatEq(1.966f)));

  // Without any gradient the velocity alone moves them, by momentum * momentum of itself.
  layer->SetParameters({0, 0, 0, 0});
  const AlignedFloatVector zeros = {0, 0};
  EXPECT_EQ(trainer->TrainSample(&zeros, &zeros), 0);
  EXPECT_THAT(layer->GetParameters(), testing::Pointwise(testing::FloatNear(1e-8f),
                                                         {-0.0098f, -0.0196f, -0.0049f, -0.0098f}));
}

TEST(Training, AnEpochWrapsAroundStopsAtFiveBatchesAndEndsOnACostThatIsNotFinite) {
  // With 2, 0, 4 in batches of 2, the second batch is 4 and, wrapped around, 2: (8 + 2) / 2 = 5. A
  // batch size equal to the number of samples trains once and prints nothing, while a larger one
  // wraps. The NAN in a sixth sample is not reached, and 1e30 squared overflows to infinity.
  const struct {
    Samples inputs;
    size_t batchSize;
    float cost;
    std::string printed;
    bool nonFinite;
  } cases[] = {
      {{{2}, {0}, {4}}, 2, 3, " 1.00000 5.00000" + Summary("200.00"), false},
      {{{2}, {0}, {0}}, 4, 1, " 1.00000" + Summary("0.00"), false},
      {{{2}, {0}, {0}, {0}, {4}, {NAN}},
       1,
       2,
       " 2.00000 0.00000 0.00000 0.00000 8.00000" + Summary("240.00"),
       false},
      {{{2}, {1e30f}, {2}}, 1, 2, " 2.00000[Iter 1]: NAN cost=inf \n" + Summary("0.00"), true},
      {{{1e30f}, {2}}, 1, 0, "[Iter 0]: NAN cost=inf \n" + Summary("0.00"), true},
      {{{2}, {4}}, 2, 5, "", false},
      {{{2}, {1e30f}}, 2, INFINITY, "", true},
  };
  for (const auto& [inputs, batchSize, cost, printed, nonFinite] : cases) {
    const auto trainer = FrozenTrainer();
    const Epoch epoch = RunEpoch(*trainer, inputs, Samples(inputs.size(), {0}), batchSize);
    EXPECT_EQ(epoch.cost, cost);
    EXPECT_EQ(epoch.printed, printed);
    EXPECT_EQ(trainer->MetNonFiniteCost(), nonFinite) << printed;
    // Even a learning rate of 0 cannot hold the parameters then, as 0 times an infinite gradient
    // is NaN.
    EXPECT_EQ(trainer->Network()->HasFiniteParameters(), !nonFinite) << printed;
    // An epoch without samples still resets the flag.
    trainer->TrainEpoch({}, {}, 1);
    EXPECT_FALSE(trainer->MetNonFiniteCost());
  }
}

TEST(Training, TrainSamplesHasNoCapAndMayPickAtRandom) {
  const Samples inputs = {{0}, {0}, {0}, {0}, {0}, {6}};
  const Samples targets(6, {0});
  // Five batches cost 0 and the sixth 6 * 6 / 2 = 18, so an average of 3 shows that the sixth ran.
  EXPECT_EQ(FrozenTrainer()->TrainSamples(inputs, targets, 1, false), 3);
  // Made before the seeding, because its layer draws weights from the same generator.
  const auto trainer = FrozenTrainer();
  platform::SeedRandom(1);  // picks the samples 5, 5, 4, 4, 5, 4
  EXPECT_EQ(trainer->TrainSamples(inputs, targets, 6, true), 9);
}

TEST(Training, NothingToTrainAndSamplesThatDoNotFitChangeNothing) {
  const auto network = TanhNetwork({2, 3, 2});
  const auto before = ParameterBits(*network);
  const auto trainer = TrainerOf(network, 0.1f);
  const Samples good = RandomSamples(3, 2);
  // The misfit comes last, so with a batch size of 1 a check made step by step would come after
  // parameters had already changed.
  const Samples lastShort = {good[0], good[1], {1}};
  for (const Epoch& epoch : {RunEpoch(*trainer, {}, {}, 4), RunEpoch(*trainer, good, good, 0),
                             RunEpoch(*TrainerOf(Chain({}), 0.1f), good, good, 2)}) {
    EXPECT_EQ(epoch.cost, 0);
    EXPECT_EQ(epoch.printed, "");
  }
  EXPECT_EQ(trainer->TrainBatch({}, {}), 0);
  EXPECT_EQ(trainer->TrainPreparedBatch(), 0);
  EXPECT_EQ(trainer->TrainSamples(good, good, 0, true), 0);
  EXPECT_THROW(trainer->TrainEpoch(PointersTo(lastShort), PointersTo(good), 1),
               std::invalid_argument);
  EXPECT_THROW(trainer->TrainEpoch(PointersTo(good), PointersTo(lastShort), 1),
               std::invalid_argument);
  EXPECT_THROW(trainer->TrainSampleBatch(good, {good[0]}), std::invalid_argument);
  EXPECT_THROW(trainer->EvaluateSamples(good, {0, 0, 0}, lastShort, nullptr),
               std::invalid_argument);
  EXPECT_THROW(trainer->TrainEpoch(PointersTo(good), {}, 1), std::invalid_argument);
  trainer->AllocateTrainingBuffers(3);
  EXPECT_THROW(trainer->ComputeCost(), std::invalid_argument);
  // Filling accepts the short sample; it is the backward pass that refuses it.
  trainer->FillBatch(PointersTo(lastShort), PointersTo(good), 0, false);
  EXPECT_THROW(trainer->BackwardPass(), std::invalid_argument);
  EXPECT_EQ(ParameterBits(*network), before);
}

TEST(Training, EndsWithTheSameBitsAsPlainBackwardLoops) {
  const std::vector<size_t> widths = {13, 70, 5, 33, 12};
  const Samples inputs = RandomSamples(200, widths.front());
  const Samples targets = RandomSamples(200, widths.back());
  const auto fast = TanhNetwork(widths);
  const auto plain = TanhNetwork<ScalarBackwardLayer>(widths);
  // Both networks start from the same seeded weights. 200 samples in batches of 75 make three
  // steps, the last of which wraps around to the first 25 samples.
  for (const auto& network : {fast, plain})
    RunEpoch(*TrainerOf(network, 0.1f), inputs, targets, 75);
  EXPECT_EQ(ParameterBits(*fast), ParameterBits(*plain));
}

TEST(Training, LearnsExclusiveOr) {
  const Samples inputs = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  const Samples targets = {{1, 0}, {0, 1}, {0, 1}, {1, 0}};
  const auto trainer = TrainerOf(TanhNetwork({2, 8, 2}), 0.1f);
  for (int epoch = 0; epoch < 300; ++epoch) RunEpoch(*trainer, inputs, targets, 3);
  // Starts far above the bound, so the check passes only if EvaluateSamples writes the cost.
  float cost = 1;
  EXPECT_EQ(trainer->EvaluateSamples(inputs, {0, 1, 1, 0}, targets, &cost), 4u);
  EXPECT_LT(cost, 1e-4f);
}

}  // namespace
}  // namespace Torv::NN::Training
