/*
 * Tests the classifier that looks for gaps in small patches of the picture. The descriptor is
 * compared with OpenCV's own, the classifier is scored on new stacks, and its effect on a whole
 * count is shown by swapping it for one that never finds a gap.
 */
#include <opencv2/imgproc.hpp>
#include <opencv2/ml.hpp>
#include <opencv2/objdetect.hpp>

#include "engine/counting/estimation/gap_classifier.h"
#include "tests/support/engine_test.h"
#include "tests/support/pictures.h"
#include "tools/gap_patches.h"
#include "tools/stack_generator.h"

namespace kro {
namespace {

using GapClassifier = support::EngineTest;

TEST_F(GapClassifier, TheDescriptorIsEachCellsMeanOverItsBlocks) {
  const cv::Mat grey = support::Noise(9, 101, 1);
  cv::Mat window;
  // The patch of 2 by 32 pixels is enlarged eightfold to 16 by 256, which gives 2 by 32 cells of 9
  // bins: the 576 values expected below.
  cv::resize(grey({4, 34, 2, 32}).clone(), window, {16, 256}, 0, 0, cv::INTER_LANCZOS4);
  std::vector<float> blocks;
  cv::HOGDescriptor({16, 256}, {16, 16}, {8, 8}, {8, 8}, 9, 1, -1, cv::HOGDescriptor::L2Hys, 0.2,
                    false, 64, true)
      .compute(window, blocks);

  std::vector<float> descriptor;
  engine._compute_hog(grey, 5, kGapPatch, descriptor);
  ASSERT_EQ(descriptor.size(), 576u);
  for (int bin = 0; bin < 9; ++bin) {
    EXPECT_EQ(descriptor[9 + bin], blocks[18 + bin]);                           // Top right.
    // OpenCV stores a block's four cells column by column, 36 values in all. The left cell of the
    // second row is the lower left of block 0, at 9, and the upper left of block 1, at 36, hence
    // the mean of the two.
    EXPECT_EQ(descriptor[18 + bin], (blocks[9 + bin] + blocks[36 + bin]) / 2);  // Second row, left.
    EXPECT_EQ(descriptor[567 + bin], blocks[1107 + bin]);                       // Bottom right.
  }
}

TEST_F(GapClassifier, KnowsTheGapsOfStacksItHasNotSeen) {
  EXPECT_LE(engine.GapSvm->getSupportVectors().rows, 798);
  const tools::ClassifierScore score = tools::ScoreClassifier(engine);
  EXPECT_GE(score.gapsFound, 0.85);
  EXPECT_GE(score.othersRejected, 0.75);
}

// Calls every descriptor a sheet: they all sum to more than 1.
cv::Ptr<cv::ml::SVM> BlindClassifier() {
  cv::Mat1f descriptors(2, 576, 0.0f);
  // The two samples sum to 0 and to 576 * 0.001 = 0.576, so the boundary lies at a sum of 0.288,
  // well below that of a real descriptor.
  descriptors.row(1) = 0.001f;
  cv::Ptr<cv::ml::SVM> svm = cv::ml::SVM::create();
  svm->setKernel(cv::ml::SVM::LINEAR);
  // The samples are so close together that separating them takes a multiplier of about 2 /
  // 0.000576 = 3472. A small C would cap it and move the boundary.
  svm->setC(1e6);
  svm->train(descriptors, cv::ml::ROW_SAMPLE, cv::Mat1i({kGapClass, kSheetClass}));
  return svm;
}

// A few gaps show only around the picture's middle: the profile's medians hide them.
TEST_F(GapClassifier, RecoversGapsThatTheCountMissesWithoutIt) {
  tools::StackRecipe recipe{
      .sheets = 342, .pitch = 4, .unevenness = 0, .noise = 1, .faintShare = 0.015, .faintDepth = 0};
  tools::Stack stack = tools::MakeStack(recipe);
  recipe.faintDepth = 0.3;
  // The same recipe gives the same stack, except that its faint gaps are now visible. Only rows 95
  // to 144 are taken from it, so the gaps line up with those of the first picture.
  tools::MakeStack(recipe).picture.rowRange(95, 145).copyTo(stack.picture.rowRange(95, 145));
  engine.SetPitch(4);
  engine.Roi.width = stack.picture.cols;

  CountWorkspace workspace;
  ASSERT_EQ(engine._count_image_est(stack.picture, &workspace, 1), Status::Ok);
  EXPECT_EQ(workspace.plates.size(), 342u);
  size_t recovered = 0;
  for (const PeakRecord& mark : workspace.marks) {
    if (mark.kind != MarkKind::Classifier) continue;
    // A mark added by the classifier has to sit on a real gap, or a right total could hide two
    // errors.
    EXPECT_TRUE(stack.truth.at<uint8_t>(0, mark.pos)) << mark.pos;
    ++recovered;
  }
  EXPECT_GT(recovered, 0u);

  engine.GapSvm = BlindClassifier();
  ASSERT_EQ(engine._count_image_est(stack.picture, &workspace, 1), Status::Ok);
  // Without its help the count falls short by exactly the gaps it had recovered.
  EXPECT_EQ(workspace.plates.size(), 342 - recovered);
}

}  // namespace
}  // namespace kro
