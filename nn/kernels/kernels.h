#pragma once

#include <cstddef>

#include "nn/scaled_rows.h"

namespace Torv {

// The instruction sets. A dot product keeps kAccumulators vectors of kLanes running sums.
struct Avx {
  template <class T>
  static constexpr size_t kLanes = 32 / sizeof(T);
  static constexpr size_t kAccumulators = 4;
  static bool IsSupported();
};

struct Sse2 {
  template <class T>
  static constexpr size_t kLanes = 16 / sizeof(T);
  static constexpr size_t kAccumulators = 4;
  static bool IsSupported();
};

struct Plain {
  template <class T>
  static constexpr size_t kLanes = 1;
  static constexpr size_t kAccumulators = 1;
  static bool IsSupported() { return true; }
};

// The routines behind IVectorTools. They are written once, in array_kernels.h and row_kernels.h,
// and compiled once for each instruction set, in a source file of its own.
template <class Isa, class T>
struct ArrayKernels {
  static void Add(const T* src, T* dst, size_t n);
  static void Multiply(const T* src, T* dst, size_t n);
  static T Dot(const T* a, const T* b, size_t n);
  static void MaxScalar(const T* src, T s, T* dst, size_t n);
};

template <class Isa>
struct RowKernels {
  static void DotRows(const float* a, const float* matrix, size_t rows, float* dst, size_t n);
  static void AddScaledRows(const ScaledRows& product);
};

}  // namespace Torv
