/*
 * Paints a count's curve, marks, plates and total onto the caller's picture, changing its pixels
 * in place. The functions keep no state between them, so a later call paints over an earlier one.
 * Those returning a Status refuse an empty picture before they draw. Plates become filled
 * rectangles or a pair of edge lines each, as DrawPlates selects.
 */
#include "engine/counting/drawing.h"

#include <algorithm>

#include <opencv2/highgui.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/core/engine.h"

namespace kro {
namespace {

cv::Scalar green(double level) { return {0, level, 0}; }

// The pixels of one filled rectangle for each plate. The rectangles are drawn one row high and that
// row is copied down, since filling a narrow, tall one misses the cache in every row.
void fill_plates(const std::vector<PlateRecord>& plates, cv::Mat band) {
  // This header shares the band's pixels, so drawing into it already fills row 0 of the picture.
  cv::Mat top = band.row(0);
  for (const auto& [start, end, startScore, endScore] : plates) {
    cv::rectangle(top, cv::Rect(start, 0, end - start, 1),
                  green((startScore + endScore) * 0.5 * 255), cv::FILLED);
  }
  // Clamped because the copy, unlike cv::rectangle, does not clip. At three bytes a pixel, a plate
  // from 10 to 14 copies bytes 30 to 41.
  const auto offset = [&](int column) {
    return std::clamp(column, 0, band.cols) * band.elemSize();
  };
  for (int y = 1; y < band.rows; ++y) {
    for (const PlateRecord& plate : plates) {
      const size_t first = offset(plate.start);
      // The max makes a plate that ends before it starts copy nothing.
      std::copy(top.data + first, top.data + std::max(first, offset(plate.end)),
                band.ptr(y) + first);
    }
  }
}

}  // namespace

Status _draw_projection(const Curve& curve, cv::Mat& picture, const cv::Scalar& colour) {
  if (picture.empty()) return Status::EmptyPicture;
  for (int x = 0; x + 1 < std::ssize(curve); ++x) {
    cv::line(picture, {x, static_cast<int>(curve[x])}, {x + 1, static_cast<int>(curve[x + 1])},
             colour);
  }
  return Status::Ok;
}

Status _draw_marks(const Marks& marks, cv::Mat& picture) {
  constexpr int kRadius = 3;
  if (picture.empty()) return Status::EmptyPicture;
  for (const PeakRecord& mark : marks) {
    // Lifts the two other channels: kind 2 gives 100, so a peak is drawn in (100, 255, 100).
    const int pale = static_cast<int>(mark.kind) * 50 % 256;
    cv::circle(picture, {mark.pos, static_cast<int>(mark.value)}, kRadius,
               mark.isMax ? cv::Scalar(pale, 255, pale) : cv::Scalar(255, pale, pale));
  }
  return Status::Ok;
}

// Over the lower third; the surer the gaps, the brighter the green.
Status Engine::_draw_plates(const CountWorkspace& workspace, cv::Mat* picture) const {
  if (!picture || picture->empty()) return Status::EmptyPicture;
  const int rows = picture->rows;
  const int top = 2 * rows / 3;
  if (DrawPlates) {
    // With fewer than three rows the band would have no first row to draw in. A picture of 100
    // rows gets rows 66 to 98 filled.
    if (rows >= 3) fill_plates(workspace.plates, picture->rowRange(top, top + rows / 3));
    return Status::Ok;
  }
  for (const auto& [start, end, startScore, endScore] : workspace.plates) {
    cv::line(*picture, {start, top}, {start, rows}, green(255 * startScore));
    cv::line(*picture, {end, top}, {end, rows}, green(255 * endScore));
  }
  return Status::Ok;
}

void _draw_count(size_t count, cv::Mat& picture) {
  constexpr int kItalicDuplexFont = 50;
  cv::putText(picture, std::to_string(count), {15, picture.rows - 10}, kItalicDuplexFont, 1.0,
              kYellow, 2);
}

Status _show_image(const cv::Mat& picture, const std::string& name) {
  if (picture.empty()) return Status::EmptyPicture;
  cv::namedWindow(name, cv::WINDOW_GUI_NORMAL);
  cv::imshow(name, picture);
  cv::waitKey(0);
  return Status::Ok;
}

}  // namespace kro
