#include "nn/samples.h"

#include <stdexcept>

#include "platform/random.h"

namespace Torv::NN {

BatchStorage::BatchStorage(size_t sampleCount, size_t length)
    : vectors_(sampleCount, AlignedFloatVector(length)) {
  pointers_.reserve(sampleCount);
  for (AlignedFloatVector& vector : vectors_) pointers_.push_back(&vector);
}

SampleList PointersTo(const std::vector<AlignedFloatVector>& samples) {
  SampleList pointers;
  pointers.reserve(samples.size());
  for (const AlignedFloatVector& sample : samples) pointers.push_back(&sample);
  return pointers;
}

void RequireSamples(ConstBatch samples, size_t count, size_t length) {
  if (samples.size() != count) throw std::invalid_argument("the sample lists differ in length");
  for (const AlignedFloatVector* sample : samples) {
    if (!sample || sample->size() < length) {
      throw std::invalid_argument("a sample is shorter than the network needs");
    }
  }
}

size_t BatchCount(size_t sampleCount, size_t batchSize) {
  return sampleCount == 0 || batchSize == 0 ? 0 : (sampleCount - 1) / batchSize + 1;
}

size_t PickSample(size_t position, size_t sampleCount, bool atRandom) {
  return (atRandom ? static_cast<size_t>(platform::Random()) : position) % sampleCount;
}

void ShuffleSamples(SampleList& inputs, SampleList& targets) {
  ShuffleSamples(inputs, targets, inputs.size() / 2, platform::Random);
}

}  // namespace Torv::NN
