/*
 * Checks convolution layers and the tensor helpers under them with numbers small enough to work
 * out by hand. The constructor takes input width, height and channels, then filter width, height
 * and count, and optionally a table of connections, filter by filter. LayerRig drives a layer
 * forward and backward and collects its gradients.
 */
#include <array>
#include <cmath>

#include <gmock/gmock.h>

#include "nn/tensor.h"
#include "tests/nn/layer_rig.h"

namespace Torv::NN {
namespace {

using testing::ElementsAre;

TEST(ConvolutionLayer, CorrelatesOnlyTheConnectedChannels) {
  // Filter 0 reads channel 1, filter 1 nothing, filter 2 both.
  const std::vector<bool> table = {false, true, false, false, true, true};
  const auto layer = std::make_shared<ConvolutionLayer>(3, 2, 2, 2, 2, 3, table);
  // Only connected pairs have a kernel: filter 0 on channel 1, then filter 2 on channels 0 and 1,
  // and the three biases last. The first output is 10 + 2 * 20 + 3 * 40 + 4 * 50 + 0.25 = 370.25.
  layer->SetParameters({1, 2, 3, 4, /**/ 1, 0, 0, 0, /**/ 0, 0, 0, 1, /**/ 0.25f, 0.5f, 0.75f});
  EXPECT_THAT(LayerRig(layer, {{1, 2, 3, 4, 5, 6, /**/ 10, 20, 30, 40, 50, 60}}).Forward()[0],
              ElementsAre(370.25f, 470.25f, 0.5f, 0.5f, 51.75f, 62.75f));
  // Six table entries do not match 2 x 2 pairs, and the count is that of a fully connected layer.
  EXPECT_EQ(ConvolutionLayer(3, 2, 2, 2, 2, 2, table).GetParameterCount(), 4 * 4 + 2u);
}

TEST(ConvolutionLayer, CountsUnconnectedChannelsInTheRangeOfItsWeights) {
  platform::SeedRandom(1);
  const ConvolutionLayer layer(1, 1, 3, 1, 1, 1, {false, true, false});
  // The draw of 41 out of 32767 is spread over -1 to 1 and gives about -0.9975; the bias starts at
  // 0.
  EXPECT_THAT(layer.GetParameters(), ElementsAre(41 / 32767.0f * 2 - 1, 0));
}

// Around 2^24 a float cannot hold an odd number, so the order of additions decides what is left.
TEST(ConvolutionLayer, RoundsEachPartialSumBeforeAddingIt) {
  constexpr float kBig = 1 << 24;
  const auto layer = std::make_shared<ConvolutionLayer>(2, 1, 2, 2, 1, 1);
  layer->SetParameters({1, 1, 1, 1, -kBig});
  // Channel 1 is summed to 2 on its own, so 2^24 + 2 is exact and the bias leaves 2. Adding the
  // ones singly to 2^24 would lose both and leave 0.
  EXPECT_THAT(LayerRig(layer, {{kBig, 0, 1, 1}}).Forward()[0], ElementsAre(2));

  // The kernel's gradient is summed sample by sample, the bias's straight through the batch.
  LayerRig rig(std::make_shared<ConvolutionLayer>(2, 1, 1, 1, 1, 1), {{1, 1}, {1, 1}});
  // The samples contribute 2^24 and 2 to the kernel. The bias meets the two ones singly, and each
  // is rounded away.
  rig.Backward({{kBig, 0}, {1, 1}});
  EXPECT_THAT(rig.gradientSum, ElementsAre(kBig + 2, kBig));
}

TEST(ConvolutionLayer, PaddingKeepsTheSizeOfTheMap) {
  const auto layer = std::make_shared<PaddedConvolution>(3, 1, 1, 4, 1, 1);
  layer->SetParameters({1000, 100, 10, 1, 0});
  // Of the three padding columns one goes left and two right: the first output is 0 * 1000 + 1 *
  // 100 + 2 * 10 + 3 = 123.
  EXPECT_THAT(LayerRig(layer, {{1, 2, 3}}).Forward()[0], ElementsAre(123, 1230, 2300));
}

TEST(ConvolutionLayer, RefusesGeometryThatIsNotWellFormed) {
  for (size_t wrong = 0; wrong < 6; ++wrong) {
    for (const int value : {0, -1}) {
      std::array<int, 6> g = {4, 4, 2, 2, 2, 2};
      g[wrong] = value;
      EXPECT_THROW(ConvolutionLayer(g[0], g[1], g[2], g[3], g[4], g[5]), std::invalid_argument);
    }
  }
  EXPECT_THROW(ConvolutionLayer(4, 4, 1, 5, 1, 1), std::invalid_argument);
  EXPECT_THROW(ConvolutionLayer(4, 4, 1, 1, 5, 1), std::invalid_argument);
  EXPECT_THROW(BuildConvolutionIndexLists(4, 4, 1, 1, 1, 0, 1, PadMode::Valid),
               std::invalid_argument);
}

TEST(Tensor, IndexListsLeaveOutTheMarginAndWhatTheStepsSkip) {
  using Lists = std::vector<std::vector<size_t>>;
  // At step 2 the three-wide window is centred on columns 0 and 2, and the column outside the map
  // is dropped. The second channel repeats the lists with 6 added.
  EXPECT_EQ(BuildConvolutionIndexLists(3, 2, 2, 3, 2, 2, 2, PadMode::Same),
            (Lists{{0, 1, 3, 4}, {1, 2, 4, 5}, {6, 7, 9, 10}, {7, 8, 10, 11}}));
  // Input 1 lies in both windows and keeps the later one. Below, a step of 2 leaves the third
  // column in no window, marked SIZE_MAX.
  EXPECT_THAT(BuildInputToOutputIndex(3, 1, 1, 2, 1, 1, 1, PadMode::Valid), ElementsAre(0, 1, 1));
  EXPECT_THAT(BuildInputToOutputIndex(3, 1, 2, 2, 1, 2, 1, PadMode::Valid),
              ElementsAre(0, 0, SIZE_MAX, 1, 1, SIZE_MAX));
}

TEST(Tensor, CropUndoesPadAndNeitherWritesWhenTheSizesDoNotFit) {
  AlignedFloatVector padded, cropped;
  PadCenterVector({1, 2}, padded, 2, 1, 5, 4, 1, 9);
  // Of the three spare columns and rows, one comes before the content and two after, so it starts
  // at 1 * 5 + 1 = 6.
  EXPECT_THAT(padded, ElementsAre(9, 9, 9, 9, 9, 9, 1, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9));
  CropCenterVector(padded, cropped, 5, 4, 2, 1, 1);
  EXPECT_THAT(cropped, ElementsAre(1, 2));
  PadCenterVector(padded, cropped, 5, 4, 2, 1, 1, 7);
  CropCenterVector({7}, cropped, 1, 1, 2, 1, 1);
  EXPECT_THAT(cropped, ElementsAre(1, 2));
}

TEST(Tensor, ArgMaxTakesTheFirstLargestAndNanNeverOvertakes) {
  // Comparisons with NaN are false, so a leading NaN keeps its place and a later one is passed
  // over. An empty vector gives 0, which is then no valid index.
  const std::pair<AlignedFloatVector, size_t> cases[] = {
      {{1, 3, 3}, 1}, {{NAN, 5}, 0}, {{1, NAN, 2}, 2}, {{}, 0}};
  for (const auto& [values, index] : cases) EXPECT_EQ(ArgMax(values), index);
}

TEST(Tensor, OneHotVectorsMarkTheirLabels) {
  EXPECT_EQ(OneHotVectors({2, 0}, 3), (Samples{{0, 0, 1}, {1, 0, 0}}));
  EXPECT_THROW(OneHotVector(3, 3), std::out_of_range);
}

}  // namespace
}  // namespace Torv::NN
