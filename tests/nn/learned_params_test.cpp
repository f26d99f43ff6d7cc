/*
 * Writes files byte by byte, lets the library load them into small networks, and compares both the
 * parameters and the bytes it saves. A block is a head followed by one record for each learning
 * layer. The tests look for it at the front of a file, anywhere inside, and through a stored
 * distance with a closing marker.
 */
#include "nn/learned_params.h"

#include <gmock/gmock.h>

#include "nn/batch_normalization.h"
#include "nn/convolution_layer.h"
#include "tests/nn/networks.h"
#include "tests/support/scratch.h"

namespace Torv::NN {
namespace {

using namespace std::string_literals;
using support::Bytes;
using support::ReadBytes;
using support::WriteBytes;

// Four letters and the version byte, which has to match for a block to load.
const std::string kHead = "QKTF\4";
const std::string kRecord = Bytes(1u, 2u, 5.0f, 6.0f);  // of a 1-to-1 fully-connected layer

TEST(LearnedParams, ABlockHoldsOneRecordForEachLayerThatLearns) {
  const auto network = Chain({DenseWith(1, 2, {1, 2, 3, 4}), std::make_shared<TanhActivation>(),
                              std::make_shared<ConvolutionLayer>(2, 1, 1, 1, 1, 1),
                              std::make_shared<BatchNormalization>(1, 1, 2)});
  // With 100 as input the first layer gives 4 * 100 + 2 and 3 * 100 + 1, large enough for Tanh to
  // round to 1. The last four floats are two means and two divisors.
  const std::string block = kHead + Bytes(1u, 4u, 4.0f, 3.0f, 2.0f, 1.0f) +
                            Bytes(2u, 2u, 5.0f, 6.0f) +
                            Bytes(2004u, 2u, 2u, 1.0f, 2.0f, 4.0f, 8.0f);
  WriteBytes("in", block);
  ASSERT_TRUE(LoadLearnedParamsW(*network, L"in"));
  AlignedFloatVector output;
  NetworkInference(network).Compute({100}, output);  // Tanh gives 1, the convolution 11
  EXPECT_THAT(output, testing::ElementsAre((11 - 1) / 4.0f, (11 - 2) / 8.0f));

  EXPECT_TRUE(AppendLearnedParams(*network, "out") && AppendLearnedParamsW(*network, L"out"));
  EXPECT_EQ(ReadBytes("out"), block + block);
  // Saving replaces the two appended blocks, and a network without layers leaves just the head.
  EXPECT_TRUE(SaveLearnedParamsW(NeuralNetwork(), L"out"));
  EXPECT_EQ(ReadBytes("out"), kHead);
}

TEST(LearnedParams, LoadingNeedsTheBlockFirstAndScanningFindsItAnywhere) {
  const std::string block = kHead + kRecord;
  // The results fit a search that drops a mismatching byte together with those matched before it:
  // after QQ it starts afresh on the next Q, while after a single stray Q the block's own Q is the
  // one dropped.
  const struct {
    const char* name;
    std::string bytes;
    bool loads, scans;
  } cases[] = {
      {"two blocks", block + kHead + Bytes(1u, 2u, 7.0f, 8.0f), true, true},
      {"behind a model's head", "QKTF\0"s + std::string(1 << 20, '\0') + block, false, true},
      {"across two reads", std::string(4094, 'x') + block, false, true},
      {"behind two stray letters", "QQ" + block, false, true},
      {"behind one stray letter", "Q" + block, false, false},
      {"in a version's place", "QKTF" + block, false, false},
      {"another version", "QKTF\3" + kRecord, false, false},
      {"another type", kHead + Bytes(2u, 2u, 5.0f, 6.0f), false, false},
      {"another count", kHead + Bytes(1u, 3u, 5.0f, 6.0f, 7.0f), false, false},
      {"cut short", kHead + Bytes(1u, 2u, 0.0f), false, false},
      {"empty", "", false, false},
  };
  for (const auto& [name, bytes, loads, scans] : cases) {
    SCOPED_TRACE(name);
    WriteBytes("file", bytes);
    const auto layer = DenseWith(1, 1, {0, 0});
    EXPECT_EQ(ScanLoadLearnedParamsW(*Chain({layer}), L"file"), scans);
    EXPECT_EQ(layer->GetParameters(),
              (scans ? AlignedFloatVector{5, 6} : AlignedFloatVector{0, 0}));
    EXPECT_EQ(LoadLearnedParams(*Chain({layer}), "file"), loads);
  }
  EXPECT_FALSE(ScanLoadLearnedParams(*Chain({}), "missing"));
}

TEST(LearnedParams, AWriteThatFailsOnlyOnClosingIsReported) {
  // Its one layer has 6 parameters, so a block takes 5 + 8 + 24 = 37 bytes, more than the limit
  // below.
  const auto network = TanhNetwork({2, 2});
  EXPECT_FALSE(SaveLearnedParams(*network, "missing/file"));
  const support::FileSizeLimit limit(10);
  EXPECT_FALSE(SaveLearnedParams(*network, "saved"));
  EXPECT_FALSE(AppendLearnedParamsW(*network, L"appended"));
  EXPECT_FALSE(AppendLearnedParamsWithTrailer(*network, L"trailer"));
}

TEST(LearnedParams, TheTrailerFormIsFoundThroughItsStoredDistance) {
  // The 7 spans its own four bytes and the three letters, and so leads from the number to where
  // the appended part begins.
  const std::string front = std::string(1049600, 'x') + Bytes(7u) + "abc";
  WriteBytes("file", front);
  ASSERT_TRUE(AppendLearnedParamsWithTrailer(*Chain({DenseWith(1, 1, {5, 6})}), L"file"));
  const std::string tail = "\4" + kRecord + "MODEL_END" + std::string(1015, '\0');
  EXPECT_EQ(ReadBytes("file").substr(front.size()), tail);

  const auto layer = DenseWith(1, 1, {0, 0});
  EXPECT_TRUE(LoadLearnedParamsFromTrailer(*Chain({layer}), L"file"));
  EXPECT_THAT(layer->GetParameters(), testing::ElementsAre(5, 6));
  // An extra byte at the end shifts the marker's distance from the end, one before the tail breaks
  // the stored distance, and the tail alone has no stored distance.
  const std::string damaged[] = {front + tail + "x", front + "x" + tail, tail};
  for (const std::string& bytes : damaged) {
    WriteBytes("file", bytes);
    EXPECT_FALSE(LoadLearnedParamsFromTrailer(*Chain({layer}), L"file"));
  }
}

}  // namespace
}  // namespace Torv::NN
