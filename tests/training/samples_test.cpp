/*
 * Checks how training samples are made from pictures and their ground truth. The cases cover
 * finding the gap bands in one row, cutting the profile into windows, laying sine humps between
 * neighbouring gaps, running a list of picture pairs and writing the samples as text. The profiles
 * are small and regular, so the expected numbers can be worked out by hand.
 */
#include <cmath>
#include <numbers>
#include <numeric>

#include <opencv2/imgcodecs.hpp>

#include "tests/support/engine_test.h"
#include "tools/stack_generator.h"
#include "training/cnv_trainer.h"
#include "training/fc_samples.h"

namespace kro {
namespace {

using namespace support;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::SizeIs;

class Sampling : public EngineTest {
 protected:
  Sampling() { engine.MicroMode = false; }

  // With gaps at 2..4 and 7..8, on a profile that counts its columns.
  Samples Build(size_t columns, int windowLength) {
    // The value of a column is its own index, so an input shows which columns it was cut from.
    Curve profile(columns);
    std::iota(profile.begin(), profile.end(), 0.0f);
    Samples samples;
    _build_fc_samples(engine, {3, 7}, {{2, 4}, {7, 8}}, profile, samples, windowLength);
    return samples;
  }

  // Walks along a half wave in seven steps: Sine(0) is 0, and the peak lies between Sine(3) and
  // Sine(4).
  static float Sine(int sevenths) {
    return static_cast<float>(std::sin(sevenths * std::numbers::pi / 7));
  }
};

TEST_F(Sampling, BandsAreTheCompleteRunsOfTheMiddleRow) {
  // The outer rows are 255 throughout, so reading any row but 3 / 2 = 1 would not give these three
  // bands.
  cv::Mat1b truth(3, 10, 255);
  cv::Mat1b({1, 10}, {1, 1, 0, 0, 9, 0, 7, 7, 0, 1}).copyTo(truth.row(1));
  std::vector<int> row;
  std::vector<int> centres;
  std::vector<GroundTruthBand> bands;
  ASSERT_EQ(_get_ground_truth_row(truth, row), Status::Ok);
  _find_ground_truth_bands(row, centres, &bands);
  // A centre is the middle of its run, rounded down: 0..1 gives 0 and 6..7 gives 6. The run in
  // column 9 does not end before the edge and is left out, while the one that begins at column 0
  // counts.
  EXPECT_THAT(centres, ElementsAre(0, 4, 6));
  EXPECT_THAT(bands, ElementsAre(FieldsAre(0, 1), FieldsAre(4, 4), FieldsAre(6, 7)));

  std::vector<float> floats;
  EXPECT_EQ(_get_ground_truth_row_f(truth.colRange(1, 3), floats), Status::Ok);
  // The empty picture is refused and leaves the values of the call before in place, as the next
  // line shows.
  EXPECT_EQ(_get_ground_truth_row_f({}, floats), Status::EmptyPicture);
  EXPECT_THAT(floats, ElementsAre(1, -1));
}

TEST_F(Sampling, TheTargetHasAHumpBetweenTheGaps) {
  // Window 1 starts at column 1, so its entries 4 and 5 are columns 5 and 6, which lie between the
  // band edges 4 and 7. They hold the sines of one third and two thirds of pi.
  EXPECT_THAT(Build(10, 9).targets.at(1), ElementsAre(0, 0, 0, 0, 0.8660254f, 0.8660254f, 0, 0, 0));
  engine.TargetMode = TargetLayout::BetweenCentres;
  // The hump now spans the centres 3 and 7, so columns 4 to 6 hold the sines of a quarter, a half
  // and three quarters of pi.
  EXPECT_THAT(Build(10, 8).targets.at(0), ElementsAre(0, 0, 0, 0, 0.70710677f, 1, 0.70710677f, 0));
}

TEST_F(Sampling, EveryWindowPositionGivesASample) {
  // Outside micro mode, 100 columns and a window of 40 give 100 - 40 + 1 = 61 samples, and the
  // window of 80 yields only 60 values a sample. In micro mode the profile is scaled until a
  // window has 60 values: for a window of 30, 600 columns become 1200, which gives 1200 - 60 + 1 =
  // 1141 samples with steps of 0.5. A window wider than the profile, or a negative one, gives
  // none.
  const struct {
    bool micro;
    size_t columns;
    int window;
    size_t count, length;
    float secondValue;
  } cases[] = {{false, 100, 40, 61, 40, 1},     {false, 100, 80, 21, 60, 1},
               {true, 600, 30, 1141, 60, 0.5f}, {true, 240, 120, 61, 60, 2},
               {true, 100, 120, 0, 0, 0},       {false, 100, 101, 0, 0, 0},
               {true, 100, -1, 0, 0, 0}};
  for (const auto& c : cases) {
    engine.MicroMode = c.micro;
    const Samples samples = Build(c.columns, c.window);
    ASSERT_THAT(samples.inputs, testing::AllOf(SizeIs(c.count), Each(SizeIs(c.length))))
        << c.window;
    ASSERT_THAT(samples.targets, testing::AllOf(SizeIs(c.count), Each(SizeIs(c.length))));
    EXPECT_EQ(c.count ? samples.inputs[0][1] : 0, c.secondValue) << c.window;
  }
}

TEST_F(Sampling, TheFeatureMapModeClustersTheInputsAndLaysNoTarget) {
  engine.MicroMode = true;
  engine.TargetMode = TargetLayout::FeatureMaps;
  EXPECT_THAT(Build(80, 60).targets, Each(Each(0)));
  EXPECT_THAT(TakeMessages(), Contains("Conv-Featmap 10 --> done"));
}

TEST_F(Sampling, UnusablePairsAddNothingAndAStopEndsTheExtraction) {
  engine.PlateWidth = 12;
  tools::SavePair(tools::MakeStack({.sheets = 5}), "good");
  cv::imwrite("small.png", cv::Mat1b(9, 9, 255));
  WriteBytes("broken", "no picture");
  // The first pair differs in size, the second is no picture, and the third is 9 columns wide,
  // less than the window of 12. The fifth repeats the fourth, so a stop that came too late would
  // double the number of samples.
  const PicturePairs<std::wstring> pairs{
      {L"good.png", L"broken", L"small.png", L"good.png", L"good.png"},
      {L"small.png", L"broken", L"small.png", L"good_gaps.png", L"good_gaps.png"}};
  const OnMessage stop("[4/5]", [&] { engine.Handshake.StopRequest = true; });
  Samples samples;
  EXPECT_EQ(_extract_train_fc_data(engine, pairs, samples), Status::Ok);
  // Five sheets at the default pitch of 12 make a picture of 5 * 12 + 1 = 61 columns.
  EXPECT_EQ(samples.inputs.size(), 61u - 12 + 1);
  const Lines lines = TakeMessages();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "[1/5]Extracting features for files good.png and small.png\n");
  EXPECT_EQ(lines[1], "Size of the 2 images is not equal: good.png \t small.png");

  EXPECT_EQ(_extract_train_fc_data_a(engine, {{"a"}, {}}, samples), Status::BadInput);
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Number of the raw images and the ground truth images are not equal\n"));
}

TEST_F(Sampling, HumpsThatReachIntoTheMarginAreCutOrStartAfresh) {
  engine.PlateWidth = 7;
  Torv::AlignedFloatVector target;
  // There is one value for each window position, 14 - 7 + 1 = 8. The hump is already under way at
  // the first one, which holds Sine(2).
  _make_cnv_target(engine, {0, 8, 14}, Torv::AlignedFloatVector(14), target, 7);
  EXPECT_THAT(target, testing::Pointwise(testing::FloatEq(), Curve{Sine(2), Sine(3), Sine(4),
                                                                   Sine(5), Sine(6), 0, 0, 0}));
  Samples samples;
  // Here the hump starts afresh from 0 inside the window and is cut off after Sine(4).
  _make_half_sine_targets(engine, {0, 8, 14}, Curve(14), samples, 7);
  ASSERT_THAT(samples.inputs, SizeIs(2));
  EXPECT_THAT(
      samples.targets[0],
      testing::Pointwise(testing::FloatEq(), Curve{0, Sine(1), Sine(2), Sine(3), Sine(4), 0, 0}));
}

TEST_F(Sampling, TheDumpHasALineForEverySampleThatIsNotEmpty) {
  // Inputs and targets go to separate files, and their numbers need not match.
  _save_fc_train_data({{{0.5f, 1}, {}, {0.25f}}, {{0}}});
  EXPECT_EQ(ReadBytes("FCTrainInput.csv"), "0.500000,1.000000\r\n0.250000\r\n");
  EXPECT_EQ(ReadBytes("FCTrainTarget.csv"), "0.000000\r\n");
}

}  // namespace
}  // namespace kro
