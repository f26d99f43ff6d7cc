#pragma once

#include <vector>

#include "nn/aligned_vector.h"

namespace Torv::NN::Training {

class INetworkOptimizer {
 public:
  explicit INetworkOptimizer(float learningRate) : learningRate_(learningRate) {}
  virtual ~INetworkOptimizer() = default;

  float GetLearningRate() const { return learningRate_; }
  virtual void SetLearningRate(float learningRate) { learningRate_ = learningRate; }

  // How many vectors of state, each as long as the gradient, Update needs for a layer.
  virtual size_t GetStateVectorCount() const { return 0; }

  // Turns a layer's gradient, in place, into the step to add to its parameters.
  virtual void Update(AlignedFloatVector& gradient, std::vector<AlignedFloatVector>& state) = 0;

 private:
  float learningRate_;
};

// Its state is each parameter's velocity, and its step looks ahead along the new velocity.
class NesterovMomentumOptimizer : public INetworkOptimizer {
 public:
  explicit NesterovMomentumOptimizer(float learningRate, float momentum = 0.7f)
      : INetworkOptimizer(learningRate), momentum_(momentum) {}

  size_t GetStateVectorCount() const override { return 1; }
  void Update(AlignedFloatVector& gradient, std::vector<AlignedFloatVector>& state) override;

 private:
  float momentum_;
};

}  // namespace Torv::NN::Training
