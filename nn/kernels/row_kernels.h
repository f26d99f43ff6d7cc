#pragma once

#include "nn/kernels/array_kernels.h"

// One sum cannot be hurried without changing its bits, so these kernels advance many side by side.
namespace Torv {

// The dot products of `a` with as many rows as a vector has lanes; n is at least that many too.
// Transposing gives each row one lane, so one vector addition takes every row one term further.
template <class Isa>
void DotRowBlock(const float* a, const float* rows, float* dst, size_t n) {
  using L = Lanes<Isa, float>;
  constexpr size_t kRowsAtOnce = L::kCount > 1 ? 2 : 1;  // what the registers can hold
  typename L::Vector square[L::kCount];
  for (size_t row = 0; row < L::kCount; row += kRowsAtOnce) {
    SumProductsByLane<Isa, kRowsAtOnce>(a, rows + row * n, n, square + row);
  }
  L::Transpose(square);
  auto sums = square[0];
  for (size_t lane = 1; lane < L::kCount; ++lane) sums += square[lane];

  if (const size_t tail = n % L::kCount; tail != 0) {
    const size_t last = n - L::kCount;  // the vector whose last lanes are the tail
    for (size_t row = 0; row < L::kCount; ++row) {
      square[row] = L::Load(a + last) * L::Load(rows + row * n + last);
    }
    L::Transpose(square);
    for (size_t lane = L::kCount - tail; lane < L::kCount; ++lane) sums += square[lane];
  }
  L::Store(dst, sums);
}

template <class Isa>
void RowKernels<Isa>::DotRows(const float* a, const float* matrix, size_t rows, float* dst,
                              size_t n) {
  constexpr size_t kBlock = Lanes<Isa, float>::kCount;
  if (rows < kBlock || n < kBlock) {
    for (size_t r = 0; r < rows; ++r) dst[r] = ArrayKernels<Isa, float>::Dot(a, matrix + r * n, n);
    return;
  }
  for (size_t r = 0; r < rows; r += kBlock) {
    const size_t first = r + kBlock <= rows ? r : rows - kBlock;  // the last block may overlap
    DotRowBlock<Isa>(a, matrix + first * n, dst + first, n);
  }
}

inline constexpr size_t kVectorsPerStrip = 8;

// AddScaledRows on the columns from `begin` to `end`, which stay in registers throughout.
// The last vector ends at `end`; where it overlaps the one before, both hold the same values.
template <class Isa, size_t kVectors = kVectorsPerStrip>
void AddScaledStrip(const float* const* rows, const float* factors, size_t count, float* dst,
                    size_t begin, size_t end) {
  using L = Lanes<Isa, float>;
  if constexpr (kVectors > 1) {
    if (end - begin <= (kVectors - 1) * L::kCount) {
      return AddScaledStrip<Isa, kVectors - 1>(rows, factors, count, dst, begin, end);
    }
  }
  const size_t last = end - begin - L::kCount;
  const auto column = [=](size_t v) { return v + 1 < kVectors ? v * L::kCount : last; };
  typename L::Vector sums[kVectors];
  for (size_t v = 0; v < kVectors; ++v) sums[v] = L::Load(dst + begin + column(v));
  for (size_t r = 0; r < count; ++r) {
    const float* row = rows[r] + begin;
    for (size_t v = 0; v < kVectors; ++v) sums[v] += factors[r] * L::Load(row + column(v));
  }
  for (size_t v = 0; v < kVectors; ++v) L::Store(dst + begin + column(v), sums[v]);
}

template <class Isa>
void RowKernels<Isa>::AddScaledRows(const float* const* rows, const float* factors, size_t count,
                                    float* dst, size_t n) {
  constexpr size_t kLanes = Lanes<Isa, float>::kCount;
  constexpr size_t kStrip = kVectorsPerStrip * kLanes;
  size_t i = 0;
  while (n - i >= kLanes) {
    const size_t end = n - i > kStrip ? i + kStrip : n;
    AddScaledStrip<Isa>(rows, factors, count, dst, i, end);
    i = end;
  }
  for (; i < n; ++i) {
    float sum = dst[i];
    for (size_t r = 0; r < count; ++r) sum += factors[r] * rows[r][i];
    dst[i] = sum;
  }
}

}  // namespace Torv
