#include "nn/optimizer.h"

namespace Torv::NN::Training {

void NesterovMomentumOptimizer::Update(AlignedFloatVector& gradient,
                                       std::vector<AlignedFloatVector>& state) {
  const float learningRate = GetLearningRate();
  AlignedFloatVector& velocity = state[0];
  for (size_t i = 0; i < gradient.size(); ++i) {
    const float carried = momentum_ * velocity[i];
    velocity[i] = carried - learningRate * gradient[i];
    gradient[i] = (momentum_ + 1) * velocity[i] - carried;
  }
}

}  // namespace Torv::NN::Training
