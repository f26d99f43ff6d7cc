#pragma once

#include <span>

#include "engine/core/workspace.h"

// Between a window of the profile and the network's input. The arithmetic is in double precision.
// A source must not be empty and must not lie in its destination.
namespace kro {

using Values = std::span<const float>;

// `length` box averages; for a length of 1, the mean of everything.
void _resample_shrink(Values source, size_t length, Curve& destination);

// `length` linearly interpolated values; a copy when the length stays.
void _resample_stretch(Values source, size_t length, Curve& destination);

// Macro: the window as it is, or averaged down to kNetworkWindow values when it is longer.
void _resample_to_input(Values source, Curve& destination);

// Micro: always kNetworkWindow values.
void _resample_to_input_micro(Values source, Curve& destination);

// Back to the length that the destination has on entry. Up to kNetworkWindow, the macro form copies
// the source whatever its length, and the micro form averages, which smooths even at equal length.
void _resample_from_input(Values source, Curve& destination);
void _resample_from_input_micro(Values source, Curve& destination);

}  // namespace kro
