/*
 * Turns generated stacks into labelled columns and measures a classifier on them. A seed fixes the
 * stack, whose filtered columns are sorted into gaps and others; the scorer classifies every
 * column of either kind and counts the right answers. The engine needs its classifier in place
 * before it is scored.
 */
#include "tools/gap_patches.h"

#include <opencv2/core.hpp>

#include "engine/counting/estimation/gap_classifier.h"
#include "engine/counting/profile.h"
#include "tools/stack_generator.h"

namespace tools {

LabelledColumns MakeFineStack(uint64_t seed) {
  cv::RNG random(seed * 0xD1B54A32D192ED03);
  // A braced list is evaluated from left to right, so the draws come in a fixed order. Swapping
  // two of them, or adding one in between, changes the stack that a seed gives.
  const Stack stack = MakeStack({.sheets = 24,
                                 .pitch = random.uniform(4.0, 7.0),
                                 .seed = seed,
                                 .height = 64,
                                 .noise = random.uniform(3.0, 8.0),
                                 .tilt = random.uniform(-0.2, 0.2),
                                 .gapDepth = random.uniform(0.4, 0.8),
                                 .faintShare = 0.2,
                                 .faintDepth = random.uniform(0.1, 0.3)});
  LabelledColumns columns;
  kro::_vertical_median_filter(stack.picture, columns.filtered);
  constexpr int kUnfilteredMargin = 12;
  // One row is enough, because a gap is marked over the full height. In a picture of 97 columns, x
  // runs from 12 to 84.
  for (int x = kUnfilteredMargin; x < stack.truth.cols - kUnfilteredMargin; ++x) {
    (stack.truth.at<uint8_t>(0, x) ? columns.gaps : columns.others).push_back(x);
  }
  return columns;
}

ClassifierScore ScoreClassifier(const kro::Engine& engine) {
  constexpr int kStacks = 40;
  double gaps = 0;
  double found = 0;
  double others = 0;
  double rejected = 0;
  for (int i = 0; i < kStacks; ++i) {
    const LabelledColumns columns = MakeFineStack(kFirstUnseenSeed + i);
    for (const int x : columns.gaps) {
      ++gaps;
      found += engine._classify_window(columns.filtered, x) == kro::kGapClass;
    }
    for (const int x : columns.others) {
      ++others;
      rejected += engine._classify_window(columns.filtered, x) == kro::kSheetClass;
    }
  }
  return {found / gaps, rejected / others};
}

}  // namespace tools
