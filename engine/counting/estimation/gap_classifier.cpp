// Whether a column is a gap: a support-vector machine over histograms of oriented gradients.

#include "engine/counting/estimation/gap_classifier.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/ml.hpp>
#include <opencv2/objdetect.hpp>

#include "engine/core/engine.h"

namespace kro {
namespace {

// Blocks of 2 x 2 cells that move by one cell, with signed gradients.
std::vector<float> block_histograms(const Engine& engine, const cv::Mat& window) {
  const cv::Size cell(engine.HogCellSize, engine.HogCellSize);
  const cv::HOGDescriptor hog(window.size(), cell * 2, cell, cell, engine.HogBinCount,
                              /*derivAperture=*/1, /*winSigma=*/-1, cv::HOGDescriptor::L2Hys,
                              /*L2HysThreshold=*/0.2, /*gammaCorrection=*/false, /*nlevels=*/64,
                              /*signedGradient=*/true);
  std::vector<float> blocks;
  hog.compute(window, blocks);
  return blocks;
}

// Each cell's mean over the blocks that hold it, row by row. OpenCV lists the blocks, and the four
// cells of a block, column by column.
std::vector<float> cell_histograms(const std::vector<float>& blocks, cv::Size cells, int bins) {
  std::vector<float> sums(cells.area() * bins);
  std::vector<float> counts(cells.area());
  auto value = blocks.begin();
  for (int x = 0; x + 1 < cells.width; ++x) {
    for (int y = 0; y + 1 < cells.height; ++y) {
      for (int corner = 0; corner < 4; ++corner) {
        const int cell = (y + corner % 2) * cells.width + x + corner / 2;
        for (int bin = 0; bin < bins; ++bin) sums[cell * bins + bin] += *value++;
        ++counts[cell];
      }
    }
  }
  for (size_t i = 0; i < sums.size(); ++i) sums[i] /= counts[i / bins];
  return sums;
}

}  // namespace

void Engine::_compute_hog(const cv::Mat& grey, int column, cv::Size patch,
                          std::vector<float>& descriptor) const {
  const cv::Point corner(column - patch.width / 2, (grey.rows - patch.height) / 2);
  cv::Mat window;
  cv::resize(grey(cv::Rect(corner, patch)), window, {HogWindowWidth, HogWindowHeight}, 0, 0,
             cv::INTER_LANCZOS4);
  const std::vector<float> cells =
      cell_histograms(block_histograms(*this, window), window.size() / HogCellSize, HogBinCount);
  descriptor.insert(descriptor.end(), cells.begin(), cells.end());
}

int Engine::_classify_window(const cv::Mat& grey, int column) const {
  std::vector<float> descriptor;
  _compute_hog(grey, column, kGapPatch, descriptor);
  return static_cast<int>(GapSvm->predict(cv::Mat(descriptor).reshape(1, 1)));
}

}  // namespace kro
