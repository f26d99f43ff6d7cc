#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "nn/aligned_vector.h"

// Small operations on arrays. A stack of maps is stored channel by channel, each row by row.
namespace Torv::NN {

// The product of the extents. Throws std::invalid_argument when it or one of them is beyond any
// memory, as a negative int is once it has been widened.
size_t ElementCount(std::initializer_list<size_t> extents);

bool AllFinite(std::span<const float> values);

// The index of the first largest value; 0 for an empty array and for one that begins with NaN.
size_t ArgMax(std::span<const float> values);

// Centres each map in a larger one. An odd column or row of `fill` goes to the right or bottom.
// Does nothing when the destination is the smaller.
void PadCenter(const float* src, float* dst, size_t srcWidth, size_t srcHeight, size_t dstWidth,
               size_t dstHeight, size_t depth, float fill);

// Undoes PadCenter. Does nothing when the destination is the larger.
void CropCenter(const float* src, float* dst, size_t srcWidth, size_t srcHeight, size_t dstWidth,
                size_t dstHeight, size_t depth);

// The same, sizing the destination first. Too short a source throws std::invalid_argument.
void PadCenterVector(const AlignedFloatVector& src, AlignedFloatVector& dst, size_t srcWidth,
                     size_t srcHeight, size_t dstWidth, size_t dstHeight, size_t depth, float fill);
void CropCenterVector(const AlignedFloatVector& src, AlignedFloatVector& dst, size_t srcWidth,
                      size_t srcHeight, size_t dstWidth, size_t dstHeight, size_t depth);

// `size` zeros with a 1 at the index. Throws std::out_of_range when there is no such element.
AlignedFloatVector OneHotVector(size_t index, size_t size);
std::vector<AlignedFloatVector> OneHotVectors(const std::vector<size_t>& labels, size_t size);

}  // namespace Torv::NN
