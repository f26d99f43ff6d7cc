#pragma once

#include <opencv2/core/mat.hpp>

#include "engine/core/status.h"
#include "engine/core/workspace.h"

// Operations on curves that neither pipeline uses at present.
namespace kro {

// Each entry from `width` on becomes the sum of the values within width / 2 of it, divided by
// `width`. The entries before it, and those too near the end, become 0.
Status _moving_average(Curve* curve, int width);

// Appends each column's mean grey level.
Status _get_mean_projection(const cv::Mat& grey, Curve* profile);

// Resizes `out` to a's length and mixes `alpha` of a with the rest of b, but for the last entry.
Status _blend_profiles(const Curve& a, float alpha, const Curve& b, Curve& out);

float _two_thirds(float value);

}  // namespace kro
