/*
 * Array helpers for the layers and for training data. Padding and cropping walk the same centred
 * rows and differ only in the direction of the copy. The vector versions check the source and size
 * the destination, then call the pointer versions, which trust their caller for the length of both
 * arrays.
 */
#include "nn/tensor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Torv::NN {
namespace {

// Calls copy(inner, outer) with the start of each row of the smaller maps and with the place of
// that row when they are centred in the larger ones.
template <class Copy>
void ForEachCenteredRow(size_t innerWidth, size_t innerHeight, size_t outerWidth,
                        size_t outerHeight, size_t depth, Copy copy) {
  // Halves round down: a width of 2 in 5 gets one column on its left and two on its right.
  // Cropping uses the same offsets, which is why it finds what padding placed. The inner size must
  // not exceed the outer one, or the unsigned difference wraps; both callers return before that.
  const size_t left = (outerWidth - innerWidth) / 2;
  const size_t top = (outerHeight - innerHeight) / 2;
  for (size_t c = 0; c < depth; ++c) {
    for (size_t y = 0; y < innerHeight; ++y) {
      // For 2x2 maps in 4x4 ones, row 0 of channel 1 starts at (1 * 2 + 0) * 2 = 4 inside and at
      // (1 * 4 + 1 + 0) * 4 + 1 = 21 outside.
      copy((c * innerHeight + y) * innerWidth, (c * outerHeight + top + y) * outerWidth + left);
    }
  }
}

void RequireMaps(const AlignedFloatVector& maps, size_t width, size_t height, size_t depth) {
  if (maps.size() < ElementCount({width, height, depth})) {
    throw std::invalid_argument("a vector is shorter than its maps");
  }
}

}  // namespace

size_t ElementCount(std::initializer_list<size_t> extents) {
  const size_t limit = AlignedFloatVector().max_size();
  size_t count = 1;
  for (const size_t extent : extents) {
    // Dividing the limit avoids a product that could wrap before it is tested. The maximum with 1
    // prevents a division by zero after an extent of 0, and later extents are still held to the
    // limit.
    if (extent > limit / std::max<size_t>(count, 1)) {
      throw std::invalid_argument("a size is out of range");
    }
    count *= extent;
  }
  return count;
}

bool AllFinite(std::span<const float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

size_t ArgMax(std::span<const float> values) {
  size_t best = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    if (values[i] > values[best]) best = i;
  }
  return best;
}

void PadCenter(const float* src, float* dst, size_t srcWidth, size_t srcHeight, size_t dstWidth,
               size_t dstHeight, size_t depth, float fill) {
  if (dstWidth < srcWidth || dstHeight < srcHeight) return;
  // The fill covers the area under the maps too, before the source is read, so the two arrays must
  // not overlap.
  std::fill_n(dst, dstWidth * dstHeight * depth, fill);
  ForEachCenteredRow(
      srcWidth, srcHeight, dstWidth, dstHeight, depth,
      [&](size_t inner, size_t outer) { std::copy_n(src + inner, srcWidth, dst + outer); });
}

void CropCenter(const float* src, float* dst, size_t srcWidth, size_t srcHeight, size_t dstWidth,
                size_t dstHeight, size_t depth) {
  if (dstWidth > srcWidth || dstHeight > srcHeight) return;
  ForEachCenteredRow(
      dstWidth, dstHeight, srcWidth, srcHeight, depth,
      [&](size_t inner, size_t outer) { std::copy_n(src + outer, dstWidth, dst + inner); });
}

void PadCenterVector(const AlignedFloatVector& src, AlignedFloatVector& dst, size_t srcWidth,
                     size_t srcHeight, size_t dstWidth, size_t dstHeight, size_t depth,
                     float fill) {
  RequireMaps(src, srcWidth, srcHeight, depth);
  // The resize happens even when PadCenter then declines to copy into a smaller size. The source
  // must be another vector than the destination.
  dst.resize(ElementCount({dstWidth, dstHeight, depth}));
  PadCenter(src.data(), dst.data(), srcWidth, srcHeight, dstWidth, dstHeight, depth, fill);
}

void CropCenterVector(const AlignedFloatVector& src, AlignedFloatVector& dst, size_t srcWidth,
                      size_t srcHeight, size_t dstWidth, size_t dstHeight, size_t depth) {
  RequireMaps(src, srcWidth, srcHeight, depth);
  dst.resize(ElementCount({dstWidth, dstHeight, depth}));
  CropCenter(src.data(), dst.data(), srcWidth, srcHeight, dstWidth, dstHeight, depth);
}

AlignedFloatVector OneHotVector(size_t index, size_t size) {
  AlignedFloatVector vector(size);
  // The checked access is what rejects an index at or beyond the size, before anything is
  // returned.
  vector.at(index) = 1;
  return vector;
}

std::vector<AlignedFloatVector> OneHotVectors(const std::vector<size_t>& labels, size_t size) {
  std::vector<AlignedFloatVector> vectors;
  vectors.reserve(labels.size());
  for (const size_t label : labels) vectors.push_back(OneHotVector(label, size));
  return vectors;
}

}  // namespace Torv::NN
