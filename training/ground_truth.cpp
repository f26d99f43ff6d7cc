/*
 * Turns the middle row of a picture into +1 and -1 values and finds the completed runs of +1 in
 * such a row.
 */
#include "training/ground_truth.h"

namespace kro {
namespace {

template <class T>
Status append_middle_row(const cv::Mat& truth, std::vector<T>& row) {
  if (truth.empty()) return Status::EmptyPicture;
  const uint8_t* middle = truth.ptr(truth.rows / 2);
  for (int x = 0; x < truth.cols; ++x) row.push_back(middle[x] != 0 ? T{1} : T{-1});
  return Status::Ok;
}

}  // namespace

Status _get_ground_truth_row(const cv::Mat& truth, std::vector<int>& row) {
  return append_middle_row(truth, row);
}

Status _get_ground_truth_row_f(const cv::Mat& truth, std::vector<float>& row) {
  return append_middle_row(truth, row);
}

void _find_ground_truth_bands(const std::vector<int>& row, std::vector<int>& centres,
                              std::vector<GroundTruthBand>* bands) {
  int first = 0;
  for (int x = 1; x < std::ssize(row); ++x) {
    // Every unmarked column moves the start on, so a run begins right after the last one. For -1 1
    // 1 1 -1 the run is 1 to 3 and its centre 2.
    if (row[x - 1] < 0) {
      first = x;
    } else if (row[x] < 0) {
      centres.push_back((first + x - 1) / 2);
      if (bands) bands->push_back({first, x - 1});
    }
  }
}

}  // namespace kro
