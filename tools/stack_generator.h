#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

// Pictures of stacks whose gaps are known, for the tests, the benchmarks and the tools.
namespace tools {

struct StackRecipe {
  int sheets = 60;
  double pitch = 12;  // Columns a sheet, with its gap.
  uint64_t seed = 1;
  int height = 240;
  double jitter = 0.05;      // How far a gap may stray from its place, in pitches.
  double unevenness = 0.06;  // How far a sheet's brightness may differ from the mean, as a share.
  double shading = 0.15;     // The share of the light that is lost from left to right.
  double noise = 4;          // The standard deviation, in grey levels.
  double tilt = 0.5;         // Columns between the top and the bottom of a gap.
  double gapWidth = 0.1;     // The standard deviation of a gap's shadow, in pitches.
  double gapDepth = 0.8;     // The share of the light that a gap takes.
  double faintShare = 0;     // The share of the gaps that take only `faintDepth`.
  double faintDepth = 0.15;
};

// The picture is tight on the stack: it begins and ends in the middle of a gap.
struct Stack {
  cv::Mat picture;           // 8-bit grey.
  cv::Mat truth;             // 255 on the gaps' columns, else 0.
  std::vector<double> gaps;  // Their centres in the middle row: one more than there are sheets.
};

Stack MakeStack(const StackRecipe& recipe);

// Saves <name>.png and <name>_gaps.png, and returns their line for a training list.
std::string SavePair(const Stack& stack, const std::string& name);

}  // namespace tools
