// The only file that is compiled for AVX. See lanes.h before including anything else here.

#include <immintrin.h>

#include "nn/kernels/row_kernels.h"

namespace Torv {

template <>
[[gnu::always_inline]] inline void Lanes<Avx, float>::Transpose(Vector* square) {
  // The shuffles work within the halves of a register: four 4 x 4 blocks are mirrored first.
  __m256 blocks[8];
  for (size_t row = 0; row < 8; row += 4) {
    const __m256 low01 = _mm256_unpacklo_ps(square[row], square[row + 1]);
    const __m256 high01 = _mm256_unpackhi_ps(square[row], square[row + 1]);
    const __m256 low23 = _mm256_unpacklo_ps(square[row + 2], square[row + 3]);
    const __m256 high23 = _mm256_unpackhi_ps(square[row + 2], square[row + 3]);
    blocks[row] = _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(1, 0, 1, 0));
    blocks[row + 1] = _mm256_shuffle_ps(low01, low23, _MM_SHUFFLE(3, 2, 3, 2));
    blocks[row + 2] = _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(1, 0, 1, 0));
    blocks[row + 3] = _mm256_shuffle_ps(high01, high23, _MM_SHUFFLE(3, 2, 3, 2));
  }
  constexpr int kLowHalves = 0x20;
  constexpr int kHighHalves = 0x31;
  for (size_t row = 0; row < 4; ++row) {
    square[row] = _mm256_permute2f128_ps(blocks[row], blocks[row + 4], kLowHalves);
    square[row + 4] = _mm256_permute2f128_ps(blocks[row], blocks[row + 4], kHighHalves);
  }
}

template struct ArrayKernels<Avx, double>;
template struct ArrayKernels<Avx, float>;
template struct RowKernels<Avx>;

}  // namespace Torv
