#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "engine/core/engine.h"

// What the gap classifier is trained and judged on.
namespace tools {

struct LabelledColumns {
  cv::Mat filtered;  // The picture as the classifier sees it in a count.
  std::vector<int> gaps;
  std::vector<int> others;
};

// A stack of 4 to 7 columns a sheet; the seed also draws its contrast, noise and faint gaps.
LabelledColumns MakeFineStack(uint64_t seed);

struct ClassifierScore {
  double gapsFound;       // As a share of the gap columns.
  double othersRejected;  // As a share of the rest.
};

// Judges the engine's GapSvm on stacks whose seeds no training uses.
ClassifierScore ScoreClassifier(const kro::Engine& engine);

inline constexpr uint64_t kFirstUnseenSeed = 1'000'000;

}  // namespace tools
