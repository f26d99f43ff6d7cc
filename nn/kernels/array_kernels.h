#pragma once

#include "nn/kernels/kernels.h"
#include "nn/kernels/lanes.h"

namespace Torv {

// dst[i] = rule(src[i], dst[i]), where `rule` takes vectors and single elements alike.
template <class Isa, class T, class Rule>
void CombineElements(const T* src, T* dst, size_t n, Rule rule) {
  using L = Lanes<Isa, T>;
  L::ByAlignment(src, dst, [&]<bool kSrcAligned, bool kDstAligned>() {
    size_t i = 0;
#pragma GCC unroll 4
    for (; i + L::kCount <= n; i += L::kCount) {
      L::template Store<kDstAligned>(dst + i, rule(L::template Load<kSrcAligned>(src + i),
                                                   L::template Load<kDstAligned>(dst + i)));
    }
    for (; i < n; ++i) dst[i] = rule(src[i], dst[i]);
  });
}

// The products of `a` with each of kRows rows of length n, over the whole vectors only, summed
// lane by lane. This is where the order of a dot product's additions is fixed: main steps deal
// their vectors out to the accumulators, the vectors left over go to the first, and at the end
// the accumulators are added from first to last.
template <class Isa, size_t kRows, bool kAAligned = false, bool kRowsAligned = false, class T>
[[gnu::always_inline]] inline void SumProductsByLane(const T* a, const T* rows, size_t n,
                                                     typename Lanes<Isa, T>::Vector* totals) {
  using L = Lanes<Isa, T>;
  typename L::Vector sums[Isa::kAccumulators][kRows] = {};
  size_t i = 0;
  const auto takeVector = [&](size_t accumulator) {
    const auto factor = L::template Load<kAAligned>(a + i);
    for (size_t row = 0; row < kRows; ++row) {
      sums[accumulator][row] += factor * L::template Load<kRowsAligned>(rows + row * n + i);
    }
    i += L::kCount;
  };
  while (i + Isa::kAccumulators * L::kCount <= n) {
    for (size_t j = 0; j < Isa::kAccumulators; ++j) takeVector(j);
  }
  while (i + L::kCount <= n) takeVector(0);
  for (size_t row = 0; row < kRows; ++row) {
    totals[row] = sums[0][row];
    for (size_t j = 1; j < Isa::kAccumulators; ++j) totals[row] += sums[j][row];
  }
}

template <class Isa, class T>
void ArrayKernels<Isa, T>::Add(const T* src, T* dst, size_t n) {
  CombineElements<Isa>(src, dst, n, [](auto value, auto old) { return old + value; });
}

template <class Isa, class T>
void ArrayKernels<Isa, T>::Multiply(const T* src, T* dst, size_t n) {
  CombineElements<Isa>(src, dst, n, [](auto value, auto old) { return old * value; });
}

template <class Isa, class T>
void ArrayKernels<Isa, T>::MaxScalar(const T* src, T s, T* dst, size_t n) {
  CombineElements<Isa>(src, dst, n, [s](auto value, auto) { return value > s ? value : s; });
}

template <class Isa, class T>
T ArrayKernels<Isa, T>::Dot(const T* a, const T* b, size_t n) {
  using L = Lanes<Isa, T>;
  typename L::Vector total;
  L::ByAlignment(a, b, [&]<bool kAAligned, bool kBAligned>() {
    SumProductsByLane<Isa, 1, kAAligned, kBAligned>(a, b, n, &total);
  });
  T sum = L::SumInOrder(total);
  for (size_t i = n - n % L::kCount; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

}  // namespace Torv
