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

// Adds to `totals` the products of `a` with each of kRows rows of length n, lane by lane and over
// the whole vectors only. This is where the order of a dot product's additions is fixed: main
// steps deal their vectors out to the accumulators, the vectors left over go to the first, and
// the accumulators are added from first to last. Filling one at a time leaves the registers free
// for many rows.
template <class Isa, size_t kRows, bool kAAligned = false, bool kRowsAligned = false, class T>
[[gnu::always_inline]] inline void SumProductsByLane(const T* a, const T* rows, size_t n,
                                                     typename Lanes<Isa, T>::Vector* totals) {
  using L = Lanes<Isa, T>;
  const size_t vectors = n / L::kCount;
  const size_t inMainSteps = vectors - vectors % Isa::kAccumulators;
#pragma GCC unroll 4
  for (size_t j = 0; j < Isa::kAccumulators; ++j) {
    typename L::Vector sums[kRows] = {};
    const auto takeVector = [&](size_t i) {
      const auto factor = L::template Load<kAAligned>(a + i);
      for (size_t row = 0; row < kRows; ++row) {
        sums[row] += factor * L::template Load<kRowsAligned>(rows + row * n + i);
      }
    };
    for (size_t v = j; v < inMainSteps; v += Isa::kAccumulators) takeVector(v * L::kCount);
    for (size_t v = inMainSteps; j == 0 && v < vectors; ++v) takeVector(v * L::kCount);
    for (size_t row = 0; row < kRows; ++row) totals[row] += sums[row];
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
  typename L::Vector total{};
  L::ByAlignment(a, b, [&]<bool kAAligned, bool kBAligned>() {
    SumProductsByLane<Isa, 1, kAAligned, kBAligned>(a, b, n, &total);
  });
  T sum = L::SumInOrder(total);
  for (size_t i = n - n % L::kCount; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

}  // namespace Torv
