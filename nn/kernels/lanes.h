#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Every function in the kernel headers is a template on the instruction set, and none calls an
// inline function of the standard library. The linker keeps one copy of an inline function, and
// a shared one might be the copy that was compiled for AVX.
namespace Torv {

// One register of T. Arithmetic and comparisons on a Vector work lane by lane.
template <class Isa, class T>
struct Lanes {
  static constexpr size_t kCount = Isa::template kLanes<T>;
  static constexpr size_t kBytes = kCount * sizeof(T);
  using Vector [[gnu::vector_size(kBytes)]] = T;

  static bool IsAligned(const T* address) {
    return reinterpret_cast<uintptr_t>(address) % kBytes == 0;
  }

  template <bool kAligned = false>
  static Vector Load(const T* from) {
    Vector vector;
    std::memcpy(&vector, kAligned ? __builtin_assume_aligned(from, kBytes) : from, kBytes);
    return vector;
  }

  template <bool kAligned = false>
  static void Store(T* to, Vector vector) {
    std::memcpy(kAligned ? __builtin_assume_aligned(to, kBytes) : to, &vector, kBytes);
  }

  static T SumInOrder(Vector vector) {
    T sum = vector[0];
    for (size_t lane = 1; lane < kCount; ++lane) sum += vector[lane];
    return sum;
  }

  // Mirrors a square of kCount vectors. Each instruction set supplies its own, for floats.
  static void Transpose(Vector* square);

  // Calls the form of `kernel` that is made for the alignment of its two arrays.
  template <class Kernel>
  static auto ByAlignment(const T* first, const T* second, Kernel kernel) {
    if (IsAligned(first)) {
      return IsAligned(second) ? kernel.template operator()<true, true>()
                               : kernel.template operator()<true, false>();
    }
    return IsAligned(second) ? kernel.template operator()<false, true>()
                             : kernel.template operator()<false, false>();
  }
};

}  // namespace Torv
