#include <xmmintrin.h>

#include "nn/kernels/row_kernels.h"

namespace Torv {

template <>
inline void Lanes<Sse2, float>::Transpose(Vector* square) {
  _MM_TRANSPOSE4_PS(square[0], square[1], square[2], square[3]);
}

template struct ArrayKernels<Sse2, double>;
template struct ArrayKernels<Sse2, float>;
template struct RowKernels<Sse2>;

}  // namespace Torv
