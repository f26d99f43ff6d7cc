#pragma once

#include "nn/kernels/kernels.h"
#include "nn/vector_tools.h"

namespace Torv {

// IVectorTools on one instruction set. The object itself is ordinary code, so it can be made,
// asked and destroyed on any processor; only the kernels need IsSupported.
template <class Isa>
class VectorToolsFor final : public IVectorTools {
 public:
  bool IsSupported() const override { return Isa::IsSupported(); }

  void Add(const double* src, double* dst, size_t n) const override { Doubles::Add(src, dst, n); }
  void Add(const float* src, float* dst, size_t n) const override { Floats::Add(src, dst, n); }

  void Multiply(const double* src, double* dst, size_t n) const override {
    Doubles::Multiply(src, dst, n);
  }
  void Multiply(const float* src, float* dst, size_t n) const override {
    Floats::Multiply(src, dst, n);
  }

  double Dot(const double* a, const double* b, size_t n) const override {
    return Doubles::Dot(a, b, n);
  }
  float Dot(const float* a, const float* b, size_t n) const override {
    return Floats::Dot(a, b, n);
  }

  void MaxScalar(const double* src, double s, double* dst, size_t n) const override {
    Doubles::MaxScalar(src, s, dst, n);
  }
  void MaxScalar(const float* src, float s, float* dst, size_t n) const override {
    Floats::MaxScalar(src, s, dst, n);
  }

  void DotRows(const float* a, const float* matrix, size_t rows, float* dst,
               size_t n) const override {
    RowKernels<Isa>::DotRows(a, matrix, rows, dst, n);
  }
  void AddScaledRows(const ScaledRows& product) const override {
    RowKernels<Isa>::AddScaledRows(product);
  }

 private:
  using Doubles = ArrayKernels<Isa, double>;
  using Floats = ArrayKernels<Isa, float>;
};

using SIMDAvxVectorTools = VectorToolsFor<Avx>;
using SIMDSseVectorTools = VectorToolsFor<Sse2>;
using SIMDVectorTools = VectorToolsFor<Plain>;

}  // namespace Torv
