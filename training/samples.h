#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "nn/aligned_vector.h"
#include "nn/samples.h"

namespace kro {

// Input i belongs to target i.
struct Samples {
  std::vector<Torv::AlignedFloatVector> inputs;
  std::vector<Torv::AlignedFloatVector> targets;
};

// The order in which an epoch meets the samples. Shuffling moves pointers, never samples.
struct SampleOrder {
  Torv::NN::SampleList inputs;
  Torv::NN::SampleList targets;

  void Add(const Samples& samples, size_t index) {
    inputs.push_back(&samples.inputs[index]);
    targets.push_back(&samples.targets[index]);
  }

  // Makes `swaps` exchanges, each of two places that `draw` picks.
  template <class Draw>
  void Shuffle(size_t swaps, Draw draw) {
    const auto count = static_cast<uint32_t>(inputs.size());
    for (; swaps > 0; --swaps) {
      const uint32_t i = draw() % count;
      const uint32_t j = draw() % count;
      std::swap(inputs[i], inputs[j]);
      std::swap(targets[i], targets[j]);
    }
  }
};

// Dumps for inspection: two CSV files in the working directory, a line a sample. Nothing is
// written unless both open.
void _save_fc_train_data(const Samples& samples);
void _save_cnv_train_data(const Samples& samples);

}  // namespace kro
