#pragma once

#include "nn/layer.h"

namespace Torv::NN {

// A trainable layer with one vector of parameters: the weights, then the biases.
class WeightedLayer : public ITrainableLayer {
 public:
  bool SaveParameters(FILE* file) const override;
  bool LoadParameters(FILE* file) override;
  bool HasFiniteParameters() const override;

  size_t GetParameterCount() const override { return parameters_.size(); }
  AlignedFloatVector GetParameters() const override { return parameters_; }
  void SetParameters(const AlignedFloatVector& parameters) override;
  void UpdateParameters(const AlignedFloatVector& update) override;

  // Biases of 0, and weights drawn evenly from a range that gives them the variance 1 / fan-in.
  void RandomizeParameters() final;

 protected:
  using ITrainableLayer::ITrainableLayer;

  // Sizes and randomizes the parameters; `fanIn` inputs feed each output.
  void CreateParameters(size_t weightCount, size_t biasCount, size_t fanIn);

  size_t WeightCount() const { return weightCount_; }
  const float* Weights() const { return parameters_.data(); }
  const float* Biases() const { return parameters_.data() + weightCount_; }

 private:
  AlignedFloatVector parameters_;
  size_t weightCount_ = 0;
  size_t fanIn_ = 0;
};

}  // namespace Torv::NN
