#pragma once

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
};

// Dumps for inspection: two CSV files in the working directory, a line a sample. Nothing is
// written unless both open.
void _save_fc_train_data(const Samples& samples);
void _save_cnv_train_data(const Samples& samples);

}  // namespace kro
