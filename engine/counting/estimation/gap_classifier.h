#pragma once

#include <opencv2/core/types.hpp>

// What the gap classifier and the tool that trains it agree on.
namespace kro {

inline constexpr int kGapClass = 1;
inline constexpr int kSheetClass = -1;

// A column is judged with its left neighbour, over 32 rows at the picture's vertical middle.
inline const cv::Size kGapPatch(2, 32);

}  // namespace kro
