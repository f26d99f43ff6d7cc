#include "nn/cost.h"

#include <stdexcept>

namespace Torv::NN::Training {
namespace {

void RequireTarget(const AlignedFloatVector& output, const AlignedFloatVector& target) {
  if (target.size() < output.size()) throw std::invalid_argument("a target is too short");
}

}  // namespace

float MSECost::Cost(const AlignedFloatVector& output, const AlignedFloatVector& target) const {
  RequireTarget(output, target);
  if (output.empty()) return 0;
  float sum = 0;
  for (size_t i = 0; i < output.size(); ++i) {
    const float error = output[i] - target[i];
    sum += error * error;
  }
  return sum / (2 * static_cast<float>(output.size()));
}

AlignedFloatVector MSECost::Gradient(const AlignedFloatVector& output,
                                     const AlignedFloatVector& target) const {
  RequireTarget(output, target);
  AlignedFloatVector gradient(output.size());
  for (size_t i = 0; i < output.size(); ++i) gradient[i] = output[i] - target[i];
  return gradient;
}

}  // namespace Torv::NN::Training
