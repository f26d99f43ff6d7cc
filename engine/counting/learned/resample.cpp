/*
 * Fits a window to the network's fixed length and fits the network's output back to the window.
 * Shrinking averages overlapping stretches of the source, and stretching interpolates linearly.
 * The destination is resized or assigned while the source is still needed, so the source must not
 * be a view of it.
 */
#include "engine/counting/learned/resample.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/settings.h"

namespace kro {
namespace {

float mean(Values values) {
  return static_cast<float>(std::accumulate(values.begin(), values.end(), 0.0) /
                            static_cast<double>(values.size()));
}

}  // namespace

void _resample_shrink(Values source, size_t length, Curve& destination) {
  destination.resize(length);
  if (length == 1) destination[0] = mean(source);
  if (length <= 1) return;
  const size_t last = source.size() - 1;
  // From 5 samples to 3, the radius is 1 and the centres are 0, 2 and 4, so the means cover 0..1,
  // 1..3 and 3..4. Rounding up keeps samples between two centres from being skipped.
  const auto radius = static_cast<size_t>(
      std::ceil(static_cast<double>(last) / static_cast<double>(length - 1) * 0.5));
  for (size_t i = 0; i < length; ++i) {
    const size_t centre = i * last / (length - 1);
    const size_t first = centre - std::min(centre, radius);
    destination[i] = mean(source.subspan(first, std::min(centre + radius, last) - first + 1));
  }
}

void _resample_stretch(Values source, size_t length, Curve& destination) {
  destination.resize(length);
  const int64_t last = std::ssize(source) - 1;
  const double ratio = static_cast<double>(source.size()) / static_cast<double>(length);
  for (int64_t i = 0; i < std::ssize(destination); ++i) {
    const double position = static_cast<double>(i) * ratio;
    const auto k = static_cast<int64_t>(position);
    const double fraction = position - static_cast<double>(k);
    // From 2 samples to 4, the positions are 0, 0.5, 1 and 1.5; the last two take source[1], as
    // there is no sample behind it to blend with.
    destination[i] =
        k >= last ? source[last]
                  : static_cast<float>(source[k] * (1 - fraction) + source[k + 1] * fraction);
  }
}

void _resample_to_input(Values source, Curve& destination) {
  if (source.size() > kNetworkWindow) return _resample_shrink(source, kNetworkWindow, destination);
  // A shorter window stays shorter here; the micro variant stretches it instead.
  destination.assign(source.begin(), source.end());
}

void _resample_to_input_micro(Values source, Curve& destination) {
  if (source.size() > kNetworkWindow) return _resample_shrink(source, kNetworkWindow, destination);
  _resample_stretch(source, kNetworkWindow, destination);
}

// The destination's size on entry is the wanted length. Up to the network's window the whole
// source is copied, so the caller has to cut the result.
void _resample_from_input(Values source, Curve& destination) {
  const size_t length = destination.size();
  if (length > kNetworkWindow) return _resample_stretch(source, length, destination);
  destination.assign(source.begin(), source.end());
}

void _resample_from_input_micro(Values source, Curve& destination) {
  const size_t length = destination.size();
  if (length > kNetworkWindow) return _resample_stretch(source, length, destination);
  // Even at equal length this smooths: the radius is then 1, so inner values become means of
  // three.
  _resample_shrink(source, length, destination);
}

}  // namespace kro
