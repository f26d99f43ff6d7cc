// "Predicted": the grey picture, weighted column by column by the prediction.

#include <array>
#include <numeric>

#include <opencv2/imgproc.hpp>

#include "engine/core/engine.h"
#include "engine/image/picture_memory.h"

namespace kro {
namespace {

// The shares of prediction and picture in micro mode.
constexpr double kPredictionShare = 0.35;
constexpr double kPictureShare = 0.65;

// share * prediction / mean for every column; all 0 for a prediction that is all 0.
std::vector<double> column_weights(const Curve& prediction, double share) {
  const double mean = std::accumulate(prediction.begin(), prediction.end(), 0.0) /
                      static_cast<double>(prediction.size());
  std::vector<double> weights;
  for (const float value : prediction) weights.push_back(mean == 0 ? 0 : value * share / mean);
  return weights;
}

// kPictureShare * level / threshold for every grey level, with Otsu's threshold but at least 1.
std::array<double, 256> level_weights(const cv::Mat& grey) {
  cv::Mat scratch = _new_picture(grey.size(), CV_8UC1);
  const double threshold = std::max(cv::threshold(grey, scratch, 0.0, 255.0, cv::THRESH_OTSU), 1.0);
  std::array<double, 256> weights{};
  for (int level = 0; level < 256; ++level) weights[level] = level * kPictureShare / threshold;
  return weights;
}

template <class Combine>
cv::Mat combined(const cv::Mat& grey, const std::vector<double>& weights, Combine combine) {
  cv::Mat result = _new_picture(grey.size(), CV_32F);
  for (int y = 0; y < grey.rows; ++y) {
    std::transform(
        weights.begin(), weights.end(), grey.ptr(y), result.ptr<float>(y),
        [&](double weight, uint8_t level) { return static_cast<float>(combine(weight, level)); });
  }
  return result;
}

cv::Mat multiplied(const cv::Mat& grey, const Curve& prediction) {
  return combined(grey, column_weights(prediction, 1.0),
                  [](double weight, uint8_t level) { return weight * level; });
}

cv::Mat blended(const cv::Mat& grey, const Curve& prediction) {
  const std::array<double, 256> levels = level_weights(grey);
  return combined(grey, column_weights(prediction, kPredictionShare),
                  [&](double weight, uint8_t level) { return weight + levels[level]; });
}

}  // namespace

Status Engine::_render_predicted(const cv::Mat& grey, const Curve& prediction,
                                 cv::Mat& output) const {
  if (prediction.empty() || std::ssize(prediction) != grey.cols || grey.channels() > 1) {
    return Status::BadInput;
  }
  const cv::Mat weighted = MicroMode ? blended(grey, prediction) : multiplied(grey, prediction);
  output = _new_picture(grey.size(), CV_8UC1);
  cv::normalize(weighted, output, 0.0, 255.0, cv::NORM_MINMAX, CV_8U);
  return Status::Ok;
}

}  // namespace kro
