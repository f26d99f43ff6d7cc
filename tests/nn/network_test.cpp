#include <gmock/gmock.h>

#include "tests/nn/networks.h"

namespace Torv::NN {
namespace {

using std::make_shared;
using testing::ElementsAre;

// Counts its passes in a work buffer, and appends the count to its input as a decimal digit.
class CountingLayer : public IProcessingLayer {
 public:
  explicit CountingLayer(size_t bytes = 4)
      : IProcessingLayer(LayerType::RecurrentBasic, 1, 1), bytes_(bytes) {}
  std::vector<size_t> GetWorkBufferSizes(bool) const override { return {16, bytes_}; }
  void Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) override {
    for (size_t s = 0; s < inputs.size(); ++s) {
      (*outputs[s])[0] = 10 * (*inputs[s])[0] + ++context.WorkBuffer(1, s)[0];
    }
  }
  void PropagateBackward(ConstBatch, ConstBatch, ConstBatch, Batch, ExecutionContext&) override {}

 private:
  size_t bytes_;
};

TEST(NeuralNetwork, SizesActivationsAndDropsLayersThatDoNotChain) {
  const auto network =
      Chain({make_shared<FullyConnectedLayer>(6, 12), make_shared<TanhActivation>(),
             make_shared<FullyConnectedLayer>(10, 6), make_shared<FullyConnectedLayer>(12, 5)});
  ASSERT_EQ(network->GetLayerCount(), 3u);
  EXPECT_EQ(network->GetLayer(1)->outputCount, 12u);
  EXPECT_EQ(network->GetLayer(3), nullptr);
  EXPECT_EQ(network->GetInputCount(), 6u);
  EXPECT_EQ(network->GetOutputCount(), 5u);
}

// A model file can describe both.
TEST(NeuralNetwork, LayersWithoutInputsStayInsideTheirVectors) {
  AlignedFloatVector output = {1};
  NetworkInference(Chain({make_shared<SoftMaxActivation>()})).Compute({1, 2, 3}, output);
  EXPECT_TRUE(output.empty());

  const auto widened = make_shared<FullyConnectedLayer>(0, 1);
  Chain({make_shared<FullyConnectedLayer>(2, 3), widened});
  EXPECT_EQ(widened->GetParameterCount(), (3 + 1) * 3u);
}

TEST(NetworkInference, ComputesClassifiesAndRefusesAShortInput) {
  const auto network = Chain({DenseWith(2, 2, {0, 1, 1, 0, 0, 0}), make_shared<ReLuActivation>()});
  NetworkInference inference(network);
  network->AddLayer(make_shared<FullyConnectedLayer>(2, 7));  // too late to be seen
  AlignedFloatVector output(2);
  const float* storage = output.data();
  inference.Compute({-1, 2, 99}, output);
  EXPECT_THAT(output, ElementsAre(2, 0));
  EXPECT_EQ(output.data(), storage);
  EXPECT_EQ(inference.Test({{1, 2}, {2, 1}, {3, 3}}, {0, 1, 1}), 2u);
  EXPECT_THROW(inference.Compute({1}, output), std::invalid_argument);

  NetworkInference empty(Chain({}));
  empty.Compute({1}, output);
  EXPECT_THAT(output, ElementsAre(2, 0));
  EXPECT_EQ(empty.Classify({1, 2}) + empty.Test({{1}}, {0}), 0u);
}

TEST(ExecutionContext, EachLayerKeepsItsBuffersUntilTheyAreReset) {
  const auto trainer =
      TrainerOf(Chain({make_shared<CountingLayer>(), make_shared<CountingLayer>()}), 0);
  // The two digits are the two layers' counters, which run alike in both contexts.
  const auto expectCounters = [&](float digits) {
    const AlignedFloatVector input = {0}, target = {digits};
    AlignedFloatVector output;
    EXPECT_EQ(trainer->EvaluateSample(input, target, output), 0) << digits;
    EXPECT_EQ(output, target);
    EXPECT_EQ(trainer->TrainBatch({&input, &input}, {&target, &target}), 0) << digits;
  };
  trainer->ResetLayerWorkBuffers({1});  // before the training context has any
  expectCounters(11);
  expectCounters(22);
  trainer->ResetLayerWorkBuffers({1});
  expectCounters(31);
  trainer->ResetWorkBuffers();
  expectCounters(11);
}

TEST(ExecutionContext, ABufferThatCannotBeAllocatedThrows) {
  for (const size_t bytes : {SIZE_MAX, SIZE_MAX / 4}) {
    EXPECT_THROW(NetworkInference(Chain({make_shared<CountingLayer>(bytes)})), std::bad_alloc);
  }
}

}  // namespace
}  // namespace Torv::NN

// Has the address sanitizer refuse a huge block as the C library does, where it would abort.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
