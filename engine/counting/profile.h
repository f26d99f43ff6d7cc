#pragma once

#include <opencv2/core/mat.hpp>

#include "engine/core/status.h"
#include "engine/core/workspace.h"

// From a picture to its column profile, the one curve that every method and trainer looks at.
namespace kro {

// Three and four channels are weighted as blue, green, red; anything else is passed on as it is,
// sharing its pixels, which no later stage writes to.
cv::Mat _to_gray8(const cv::Mat& source);

// Gives each byte the upper median of the 22 rows from 11 above it to 10 below. The outer 11
// columns on each side stay as they are, and so does a picture with other than 1 or 3 channels.
// The destination gets new pixels and may be the source.
void _vertical_median_filter(const cv::Mat& source, cv::Mat& destination);

// Each column's upper median, without the top and the bottom fifth of the rows.
Status _get_projection(const cv::Mat& grey, Curve* profile);

// Whether any two values differ.
bool _has_range(const Curve& curve);

}  // namespace kro
