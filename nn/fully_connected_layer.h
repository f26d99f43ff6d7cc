#pragma once

#include "nn/weighted_layer.h"

namespace Torv::NN {

// Output j is the dot product of the input with weight row j, plus bias j.
class FullyConnectedLayer : public WeightedLayer {
 public:
  // Starts with random parameters. Throws std::invalid_argument on counts beyond any memory.
  FullyConnectedLayer(size_t inputs, size_t outputs);

  // Other counts need other parameters, so these start afresh.
  void SetSizes(size_t inputs, size_t outputs) override;

  void Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) override;
  void Backward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas, Batch prevDeltas,
                AlignedFloatVector& gradientSum, ExecutionContext& context) override;

 private:
  // Both take one group of samples.
  void WriteInputGradient(ConstBatch deltas, Batch prevDeltas) const;
  void AddParameterGradient(ConstBatch inputs, ConstBatch deltas, float* gradientSum) const;
};

}  // namespace Torv::NN
