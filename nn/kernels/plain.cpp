// With one lane and one accumulator the kernels are plain loops in index order.

#include "nn/kernels/row_kernels.h"

namespace Torv {

// A square of one element is its own mirror image.
template <>
inline void Lanes<Plain, float>::Transpose(Vector*) {}

template struct ArrayKernels<Plain, double>;
template struct ArrayKernels<Plain, float>;
template struct RowKernels<Plain>;

}  // namespace Torv
