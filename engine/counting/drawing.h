#pragma once

#include <string>

#include <opencv2/core/mat.hpp>

#include "engine/core/status.h"
#include "engine/core/workspace.h"

// The annotations of a count. Curves hang from the top of the picture: a value is a row.
namespace kro {

// Blue, green, red.
inline const cv::Scalar kRed(0, 0, 255);
inline const cv::Scalar kYellow(0, 255, 255);

Status _draw_projection(const Curve& curve, cv::Mat& picture, const cv::Scalar& colour);

// Peaks are green and valleys blue; the later the stage that made a mark, the paler it is.
Status _draw_marks(const Marks& marks, cv::Mat& picture);

void _draw_count(size_t count, cv::Mat& picture);

// Opens a window and waits for a key.
Status _show_image(const cv::Mat& picture, const std::string& name);

}  // namespace kro
