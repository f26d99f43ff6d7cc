#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <kestrovale/kestrovale.h>

#include "tests/support/pictures.h"
#include "tools/stack_generator.h"

namespace support {

// Everything that a count hands to its host.
struct Counted {
  int result;
  std::vector<SheetResult> sheets;
  std::vector<GraphRecord> graph;
  cv::Mat picture;
};

// The whole picture, with room for every sheet. A pitch of -1 is to be estimated.
inline CountParams Whole(const cv::Mat& picture, int pitch = -1) {
  return {0, 0, picture.cols, picture.rows, picture.cols, pitch, pitch < 0 ? -1 : pitch + 1};
}

// `count` takes the arguments of the count exports.
template <class Export>
Counted Count(Export count, const cv::Mat& pixels, const CountParams& params) {
  ATL::CImage input;
  ATL::CImage output;
  FillPicture(input, pixels, /*topDown=*/pixels.channels() == 1);
  int columns = 2 * pixels.cols;
  Counted counted{
      0, std::vector<SheetResult>(params.maxSheets), std::vector<GraphRecord>(columns), {}};
  counted.result =
      count(&input, counted.sheets.data(), &params, &columns, counted.graph.data(), &output);
  counted.sheets.resize(std::max(counted.result, 0));
  counted.graph.resize(counted.result < 0 ? 0 : columns);
  counted.picture = PicturePixels(output);
  return counted;
}

// Tells no answer from a wrong count, and a right count from the right sheets.
inline testing::AssertionResult FindsTheSheets(const Counted& counted, const tools::Stack& stack) {
  const int sheets = static_cast<int>(stack.gaps.size()) - 1;
  if (counted.result < 0) return testing::AssertionFailure() << "no answer";
  if (counted.result != sheets) {
    return testing::AssertionFailure() << "WRONG answer: " << counted.result << " for " << sheets;
  }
  for (int i = 0; i < sheets; ++i) {
    const double middle = (counted.sheets[i].SheetStart + counted.sheets[i].SpaceStart) / 2.0;
    if (middle < stack.gaps[i] || middle > stack.gaps[i + 1]) {
      return testing::AssertionFailure() << "sheet " << i << " is misplaced, at " << middle;
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace support
