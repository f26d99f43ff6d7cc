/*
 * Draws an artificial picture of a stack together with the gap positions behind it. A scene first
 * fixes the gaps, their depths and the brightness of the sheets; the picture is then sampled from
 * it with tilt, shading and noise, and the truth is marked from the same gaps. One random
 * generator serves the scene and then the picture, so the order of the draws decides what a seed
 * yields.
 */
#include "tools/stack_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

namespace tools {
namespace {

constexpr double kMeanBrightness = 190;

// No lens shows a gap sharper than this, in columns.
constexpr double kSharpestGap = 0.45;

// The light along one row, before shading and noise.
class Scene {
 public:
  Scene(const StackRecipe& recipe, cv::RNG& random)
      : gapWidth_(std::max(recipe.gapWidth * recipe.pitch, kSharpestGap)) {
    for (int i = 0; i <= recipe.sheets; ++i) {
      // The two outer gaps get neither jitter nor the faint depth, so the stack reaches exactly
      // from 0 to sheets * pitch.
      const bool inner = i > 0 && i < recipe.sheets;
      gaps_.push_back((i + (inner ? recipe.jitter * random.uniform(-1.0, 1.0) : 0)) * recipe.pitch);
      const bool faint = random.uniform(0.0, 1.0) < recipe.faintShare;
      depths_.push_back(inner && faint ? recipe.faintDepth : recipe.gapDepth);
      levels_.push_back(kMeanBrightness * (1 + recipe.unevenness * random.uniform(-1.0, 1.0)));
    }
  }

  const std::vector<double>& Gaps() const { return gaps_; }
  double GapWidth() const { return gapWidth_; }

  double LightAt(double x) const {
    // Leaving the first and last gap out of the search keeps `right` between 1 and the number of
    // sheets, even where the tilt moves x past an edge. With gaps at 0, 12 and 24, both x = -0.2
    // and x = 5 give 1, and x = 12 gives 2. This needs at least one sheet and gaps in ascending
    // order.
    const size_t right = std::upper_bound(gaps_.begin() + 1, gaps_.end() - 1, x) - gaps_.begin();
    return levels_[right] * Unshadowed(right - 1, x) * Unshadowed(right, x);
  }

 private:
  double Unshadowed(size_t gap, double x) const {
    const double distance = (x - gaps_[gap]) / gapWidth_;
    return 1 - depths_[gap] * std::exp(-0.5 * distance * distance);
  }

  double gapWidth_;
  std::vector<double> gaps_;
  std::vector<double> depths_;
  std::vector<double> levels_;  // Of the sheet before each gap.
};

cv::Mat Photograph(const Scene& scene, const StackRecipe& recipe, cv::RNG& random) {
  cv::Mat1b picture(recipe.height, static_cast<int>(std::lround(scene.Gaps().back())) + 1);
  for (int y = 0; y < picture.rows; ++y) {
    // The shift is zero at half the height, so that is where the gaps lie as the scene and the
    // truth have them.
    const double shift = recipe.tilt * (static_cast<double>(y) / picture.rows - 0.5);
    for (int x = 0; x < picture.cols; ++x) {
      const double light = scene.LightAt(x + shift) * (1 - recipe.shading * x / picture.cols);
      picture(y, x) = cv::saturate_cast<uint8_t>(light + random.gaussian(recipe.noise));
    }
  }
  return picture;
}

cv::Mat MarkGaps(const Scene& scene, cv::Size size) {
  cv::Mat truth = cv::Mat::zeros(size, CV_8UC1);
  // The default width of 0.1 * 12 = 1.2 gives a reach of 0 and so one marked column a gap. A pitch
  // of 24 gives a reach of 1 and three columns, fewer at the picture's edges.
  const int reach = static_cast<int>(scene.GapWidth() / 2);
  for (const double gap : scene.Gaps()) {
    const int centre = static_cast<int>(std::lround(gap));
    truth.colRange(std::max(centre - reach, 0), std::min(centre + reach + 1, size.width)) = 255;
  }
  return truth;
}

}  // namespace

Stack MakeStack(const StackRecipe& recipe) {
  cv::RNG random(recipe.seed * 0x9E3779B97F4A7C15);  // Neighbouring seeds would start alike.
  const Scene scene(recipe, random);
  const cv::Mat picture = Photograph(scene, recipe, random);
  return {picture, MarkGaps(scene, picture.size()), scene.Gaps()};
}

std::string SavePair(const Stack& stack, const std::string& name) {
  const std::string raw = name + ".png";
  const std::string truth = name + "_gaps.png";
  if (!cv::imwrite(raw, stack.picture) || !cv::imwrite(truth, stack.truth)) {
    throw std::runtime_error("cannot write " + raw);
  }
  return raw + ',' + truth + '\n';
}

}  // namespace tools
