#pragma once

#include <cstddef>
#include <cstdint>

#include "nn/scaled_rows.h"

namespace Torv {

// The array kernels. They take any length at any alignment, touch nothing past element n - 1,
// allocate nothing and keep no state. Every product is rounded before it is added.
class IVectorTools {
 public:
  virtual ~IVectorTools() = default;

  // Whether this machine can run the implementation.
  virtual bool IsSupported() const = 0;

  // dst[i] += src[i]
  virtual void Add(const double* src, double* dst, size_t n) const = 0;
  virtual void Add(const float* src, float* dst, size_t n) const = 0;

  // dst[i] *= src[i]
  virtual void Multiply(const double* src, double* dst, size_t n) const = 0;
  virtual void Multiply(const float* src, float* dst, size_t n) const = 0;

  // Each implementation adds in a fixed order of its own, so they differ in the last bits.
  virtual double Dot(const double* a, const double* b, size_t n) const = 0;
  virtual float Dot(const float* a, const float* b, size_t n) const = 0;

  // dst[i] = src[i] > s ? src[i] : s, which turns NaN into s.
  virtual void MaxScalar(const double* src, double s, double* dst, size_t n) const = 0;
  virtual void MaxScalar(const float* src, float s, float* dst, size_t n) const = 0;

  // dst[r] = Dot(a, matrix + r * n, n) for every r below `rows`: the same bits, but faster.
  virtual void DotRows(const float* a, const float* matrix, size_t rows, float* dst,
                       size_t n) const = 0;

  virtual void AddScaledRows(const ScaledRows& product) const = 0;
};

// The kernels that the layers use; null until _init_vector_tools has run.
extern IVectorTools* gVectorTools;

// The best implementation for this machine: AVX, else SSE2, else plain loops. The caller owns it.
IVectorTools* CreateVectorTools();

// Makes that same choice for gVectorTools. Calling it again changes nothing.
void _init_vector_tools();

// The four registers of CPUID leaf 1; the result is EAX again.
uint32_t GetCpuidRegisters(uint32_t& eax, uint32_t& ebx, uint32_t& ecx, uint32_t& edx);

// Whether register `index` (0 EAX, 1 EBX, 2 ECX, 3 EDX) of CPUID leaf 1 has every bit of `mask`.
bool HasCpuidBits(uint32_t index, uint32_t mask);

}  // namespace Torv
