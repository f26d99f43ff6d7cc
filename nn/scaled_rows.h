#pragma once

#include <cstddef>

namespace Torv {

// A matrix product over rows that lie anywhere in memory:
//   sums[d][i] += factors[d][r] * rows[r][i]   for r = 0, 1, .., rowCount - 1, in that order,
// for every d below sumCount and every i below length.
struct ScaledRows {
  const float* const* rows;
  size_t rowCount;
  const float* const* factors;
  float* const* sums;
  size_t sumCount;
  size_t length;
};

}  // namespace Torv
