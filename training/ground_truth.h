#pragma once

#include <vector>

#include <opencv2/core/mat.hpp>

#include "engine/core/status.h"

// A ground-truth picture marks the gaps between the sheets, in its middle row.
namespace kro {

// One marked run: a gap, from its first to its last column.
struct GroundTruthBand {
  int first;
  int last;
};

// Appends +1 for every marked column and -1 for every other.
Status _get_ground_truth_row(const cv::Mat& truth, std::vector<int>& row);
Status _get_ground_truth_row_f(const cv::Mat& truth, std::vector<float>& row);

// Appends each run's centre and, unless `bands` is null, the run. One that reaches the last column
// has no known end and is left out.
void _find_ground_truth_bands(const std::vector<int>& row, std::vector<int>& centres,
                              std::vector<GroundTruthBand>* bands);

}  // namespace kro
