#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "nn/aligned_vector.h"

namespace Torv::NN {

// Samples are handed around by pointer: forming a batch or shuffling never copies one.
using SampleList = std::vector<const AlignedFloatVector*>;

// One vector for each sample of a batch, to read and to write.
using ConstBatch = std::span<const AlignedFloatVector* const>;
using Batch = std::span<AlignedFloatVector* const>;

// Owns the vectors of a batch, which start as zeros.
class BatchStorage {
 public:
  BatchStorage() = default;
  BatchStorage(size_t sampleCount, size_t length);
  BatchStorage(BatchStorage&&) = default;
  BatchStorage& operator=(BatchStorage&&) = default;

  Batch Pointers() const { return pointers_; }
  AlignedFloatVector& operator[](size_t sample) { return vectors_[sample]; }

 private:
  std::vector<AlignedFloatVector> vectors_;
  std::vector<AlignedFloatVector*> pointers_;
};

SampleList PointersTo(const std::vector<AlignedFloatVector>& samples);

// Throws std::invalid_argument unless there are `count` samples of at least `length` floats each.
void RequireSamples(ConstBatch samples, size_t count, size_t length);

// How many batches it takes to see every sample; none when the batch size is 0.
size_t BatchCount(size_t sampleCount, size_t batchSize);

// The sample for place `position` of an epoch: drawn at random, or else the next in the list,
// starting over at its end.
size_t PickSample(size_t position, size_t sampleCount, bool atRandom);

// Makes `swaps` exchanges in two lists of equal length alike, each of two places that `draw` picks.
template <class Draw>
void ShuffleSamples(SampleList& inputs, SampleList& targets, size_t swaps, Draw draw) {
  const auto count = static_cast<uint32_t>(inputs.size());
  for (; swaps > 0; --swaps) {
    const uint32_t i = draw() % count;
    const uint32_t j = draw() % count;
    std::swap(inputs[i], inputs[j]);
    std::swap(targets.at(i), targets.at(j));
  }
}

// Swaps half as many random pairs as there are samples.
void ShuffleSamples(SampleList& inputs, SampleList& targets);

}  // namespace Torv::NN
