/*
 * Runs each implementation of the vector tools against scalar loops that add in the same order, so
 * results can be compared exactly and not within a tolerance. The Kernels tests repeat for the
 * AVX, SSE and plain versions, with the lane count following from the vector width. The remaining
 * tests cover the choice of implementation by processor and the aligned vector that holds the
 * data.
 */
#include "nn/vector_tools.h"

#include <cmath>
#include <typeinfo>

#include <gmock/gmock.h>

#include "nn/kernels/implementations.h"
#include "tests/nn/networks.h"

namespace Torv::NN {
namespace {

// The order of additions of an implementation with this many lanes, in scalar arithmetic.
template <class T>
T OrderedDot(const T* a, const T* b, size_t n, size_t lanes) {
  // With 8 lanes and n = 45, elements 0 to 31 go round four registers, 32 to 39 all go to the
  // first, and 40 to 44 are added one at a time at the end. With one lane this is a plain running
  // sum.
  const size_t mainEnd = lanes > 1 ? n - n % (4 * lanes) : 0;
  const size_t vectorEnd = n - n % lanes;
  T sums[4][8] = {};
  for (size_t i = 0; i < vectorEnd; ++i) {
    sums[i < mainEnd ? i / lanes % 4 : 0][i % lanes] += a[i] * b[i];
  }
  T sum = 0;
  // The registers are joined lane by lane first, then the lanes from left to right; another
  // grouping could round differently.
  for (size_t l = 0; l < lanes; ++l) sum += ((sums[0][l] + sums[1][l]) + sums[2][l]) + sums[3][l];
  for (size_t i = vectorEnd; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

template <class T>
std::vector<T, AlignedAllocator<T>> RandomArray(size_t length) {
  std::vector<T, AlignedAllocator<T>> values(length);
  for (T& value : values) value = static_cast<T>(platform::Random() - 16000) / 777;
  return values;
}

struct Implementation {
  const char* name;
  std::shared_ptr<IVectorTools> tools;
  size_t vectorBytes;
};

class Kernels : public testing::TestWithParam<Implementation> {
 protected:
  void SetUp() override {
    if (!tools_.IsSupported()) GTEST_SKIP() << "not on this processor";
  }

  template <class T>
  size_t LaneCount() const {
    // 32 bytes hold 8 floats or 4 doubles; a width of 0 comes out as one lane.
    return std::max<size_t>(GetParam().vectorBytes / sizeof(T), 1);
  }

  // The source ends with its block, so a sanitizer sees a read too far; the destination has a
  // spare element, so the comparison sees a write too far.
  template <class T>
  void CheckArrays(size_t n, size_t srcOffset, size_t dstOffset) {
    const auto srcBlock = RandomArray<T>(srcOffset + n);
    auto dstBlock = RandomArray<T>(dstOffset + n + 1);
    const T* src = srcBlock.data() + srcOffset;
    T* dst = dstBlock.data() + dstOffset;
    ASSERT_EQ(tools_.Dot(src, dst, n), OrderedDot(src, dst, n, LaneCount<T>()));

    auto expected = dstBlock;
    // Matches Add followed by Multiply, so the two calls below must keep that order.
    for (size_t i = 0; i < n; ++i) expected[dstOffset + i] = (dst[i] + src[i]) * src[i];
    tools_.Add(src, dst, n);
    tools_.Multiply(src, dst, n);
    // Compares the whole block, so the elements before the offset are covered too.
    ASSERT_EQ(dstBlock, expected);

    for (size_t i = 0; i < n; ++i) expected[dstOffset + i] = std::max(src[i], T{2});
    tools_.MaxScalar(src, T{2}, dst, n);
    ASSERT_EQ(dstBlock, expected);
  }

  const IVectorTools& tools_ = *GetParam().tools;
};

TEST_P(Kernels, KeepTheirOrderAtEveryLengthAndAlignment) {
  for (size_t n = 0; n <= 100; ++n) {
    // Runs through all pairs of offsets from 0 to 7 for source and destination; 8 floats are 32
    // bytes, so every float position within an AVX vector occurs.
    for (size_t offsets = 0; offsets < 64; ++offsets) {
      CheckArrays<float>(n, offsets / 8, offsets % 8);
      CheckArrays<double>(n, offsets / 8, offsets % 8);
      // A failed ASSERT in CheckArrays only leaves CheckArrays, so the loops have to be stopped
      // here.
      ASSERT_FALSE(HasFailure()) << "length " << n << ", offsets " << offsets;
    }
  }
}

TEST_P(Kernels, MaxScalarTurnsNanAndNegativeZeroIntoTheScalar) {
  for (const float value : {NAN, -0.0f}) {
    AlignedFloatVector values(11, value);
    // Works in place on 11 elements, so vectors of 8 or 4 floats and a leftover both occur. The
    // x86 maximum instructions return their second operand for NaN or for two zeros, so the scalar
    // has to be that operand.
    tools_.MaxScalar(values.data(), 0.0f, values.data(), values.size());
    EXPECT_THAT(Bits(values), testing::Each(0u));
  }
}

TEST_P(Kernels, DotRowsGivesTheBitsOfOneDotAtATime) {
  for (const size_t rows : {0, 1, 3, 8, 13, 24}) {
    for (size_t n = 0; n <= 100; ++n) {
      const AlignedFloatVector matrix = RandomVector(rows * n);
      const AlignedFloatVector vector = RandomVector(n);
      // The extra 99 must survive, also when there are no rows at all.
      AlignedFloatVector dots(rows + 1, 99), expected = dots;
      for (size_t r = 0; r < rows; ++r) {
        expected[r] = OrderedDot(vector.data(), matrix.data() + r * n, n, LaneCount<float>());
      }
      tools_.DotRows(vector.data(), matrix.data(), rows, dots.data(), n);
      ASSERT_EQ(Bits(dots), Bits(expected)) << rows << " rows of " << n;
    }
  }
}

TEST_P(Kernels, AddScaledRowsGivesTheBitsOfOneSumAtATime) {
  constexpr size_t kCount = 11;  // of rows, and of sums
  for (size_t n = 0; n <= 100; ++n) {
    const AlignedFloatVector matrix = RandomVector(kCount * n);
    // Here scales[d][r] is the factor of row r in sum d.
    const Samples scales = RandomSamples(kCount, kCount);
    AlignedFloatVector result = RandomVector(kCount * n + 1), expected = result;
    const float *rows[kCount], *factors[kCount];
    float* sums[kCount];
    for (size_t d = 0; d < kCount; ++d) {
      rows[d] = matrix.data() + d * n;
      factors[d] = scales[d].data();
      sums[d] = result.data() + d * n;
      for (size_t r = 0; r < kCount; ++r) {
        // Each element starts from what result holds and takes the rows in ascending order.
        for (size_t i = 0; i < n; ++i) expected[d * n + i] += scales[d][r] * matrix[r * n + i];
      }
    }
    tools_.AddScaledRows({rows, kCount, factors, sums, kCount, n});
    ASSERT_EQ(Bits(result), Bits(expected)) << "length " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    VectorTools, Kernels,
    testing::Values(Implementation{"Avx", std::make_shared<SIMDAvxVectorTools>(), 32},
                    Implementation{"Sse", std::make_shared<SIMDSseVectorTools>(), 16},
                    Implementation{"Plain", std::make_shared<SIMDVectorTools>(), 0}),
    [](const auto& test) { return test.param.name; });

TEST(VectorTools, TheWidestUsableImplementationIsChosen) {
  const std::type_info& best =
      __builtin_cpu_supports("avx") ? typeid(SIMDAvxVectorTools) : typeid(SIMDSseVectorTools);
  const std::unique_ptr<IVectorTools> owner(CreateVectorTools());
  const IVectorTools& created = *owner;
  EXPECT_EQ(typeid(created), best);
  _init_vector_tools();
  EXPECT_EQ(typeid(*gVectorTools), best);
}

TEST(VectorTools, CpuidBitsMustAllBeSet) {
  uint32_t eax, ebx, ecx, edx;
  GetCpuidRegisters(eax, ebx, ecx, edx);
  EXPECT_TRUE(HasCpuidBits(3, edx));
  // The 3 picks edx, counting from eax as 0. Not all of its 32 bits are set, and 4 lies past the
  // last register, so that call fails even with no bits asked for.
  EXPECT_FALSE(HasCpuidBits(3, ~0u));
  EXPECT_FALSE(HasCpuidBits(4, 0));
}

TEST(AlignedFloatVector, ReallocatesToAnAlignedBlockOfExactlyThatSize) {
  AlignedFloatVector values = {1, 2, 3};
  // Grows, shrinks, and then goes down to exactly the three elements held.
  for (const size_t capacity : {100, 7, 3}) {
    values.Reallocate(capacity);
    EXPECT_EQ(values.capacity(), capacity);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(values.data()) % 32, 0u);
    EXPECT_THAT(values, testing::ElementsAre(1, 2, 3));
  }
}

}  // namespace
}  // namespace Torv::NN
