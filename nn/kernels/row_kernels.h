#pragma once

#include "nn/kernels/array_kernels.h"

// One sum cannot be hurried without changing its bits, so these kernels advance many side by side.
namespace Torv {

// The dot products of `a` with as many rows as a vector has lanes; n is at least that many too.
// Transposing gives each row one lane, so one vector addition takes every row one term further.
template <class Isa>
void DotRowBlock(const float* a, const float* rows, float* dst, size_t n) {
  using L = Lanes<Isa, float>;
  typename L::Vector square[L::kCount] = {};
  SumProductsByLane<Isa, L::kCount>(a, rows, n, square);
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

// The running sums that the registers can hold.
inline constexpr size_t kTileSums = 3;
inline constexpr size_t kTileVectors = 4;

// The columns from `begin` to `end` of kSums sums, which stay in registers throughout. The last
// vector ends at `end`; where it overlaps the one before, both hold the same values.
template <class Isa, size_t kSums, size_t kVectors = kTileVectors>
void AddScaledTile(const ScaledRows& product, size_t firstSum, size_t begin, size_t end) {
  using L = Lanes<Isa, float>;
  if constexpr (kVectors > 1) {
    if (end - begin <= (kVectors - 1) * L::kCount) {
      return AddScaledTile<Isa, kSums, kVectors - 1>(product, firstSum, begin, end);
    }
  }
  const auto column = [=](size_t v) {
    return v + 1 < kVectors ? begin + v * L::kCount : end - L::kCount;
  };
  const float* const* factors = product.factors + firstSum;
  float* const* sums = product.sums + firstSum;
  typename L::Vector tile[kSums][kVectors];
  for (size_t d = 0; d < kSums; ++d) {
    for (size_t v = 0; v < kVectors; ++v) tile[d][v] = L::Load(sums[d] + column(v));
  }
  for (size_t r = 0; r < product.rowCount; ++r) {
    for (size_t v = 0; v < kVectors; ++v) {
      const auto values = L::Load(product.rows[r] + column(v));
      for (size_t d = 0; d < kSums; ++d) tile[d][v] += factors[d][r] * values;
    }
  }
  for (size_t d = 0; d < kSums; ++d) {
    for (size_t v = 0; v < kVectors; ++v) L::Store(sums[d] + column(v), tile[d][v]);
  }
}

// Every column of kSums sums.
template <class Isa, size_t kSums>
void AddScaledBand(const ScaledRows& product, size_t firstSum) {
  constexpr size_t kLanes = Lanes<Isa, float>::kCount;
  constexpr size_t kTileWidth = kTileVectors * kLanes;
  size_t i = 0;
  while (product.length - i >= kLanes) {
    const size_t end = product.length - i > kTileWidth ? i + kTileWidth : product.length;
    AddScaledTile<Isa, kSums>(product, firstSum, i, end);
    i = end;
  }
  for (; i < product.length; ++i) {
    for (size_t d = firstSum; d < firstSum + kSums; ++d) {
      float sum = product.sums[d][i];
      for (size_t r = 0; r < product.rowCount; ++r)
        sum += product.factors[d][r] * product.rows[r][i];
      product.sums[d][i] = sum;
    }
  }
}

template <class Isa>
void RowKernels<Isa>::AddScaledRows(const ScaledRows& product) {
  size_t d = 0;
  for (; d + kTileSums <= product.sumCount; d += kTileSums)
    AddScaledBand<Isa, kTileSums>(product, d);
  for (; d < product.sumCount; ++d) AddScaledBand<Isa, 1>(product, d);
}

}  // namespace Torv
