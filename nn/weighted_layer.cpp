/*
 * Keeps weights and biases in one vector, so that saving, loading, checking and updating treat
 * them alike. CreateParameters fixes the sizes and the fan-in, which RandomizeParameters relies on
 * whenever it is called later.
 */
#include "nn/weighted_layer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "nn/parameter_record.h"
#include "nn/tensor.h"
#include "platform/random.h"

namespace Torv::NN {

bool WeightedLayer::SaveParameters(FILE* file) const {
  return WriteParameterRecord(*this, file, {&parameters_});
}

bool WeightedLayer::LoadParameters(FILE* file) {
  return ReadParameterRecord(*this, file, {&parameters_});
}

bool WeightedLayer::HasFiniteParameters() const { return AllFinite(parameters_); }

void WeightedLayer::SetParameters(const AlignedFloatVector& parameters) {
  if (parameters.size() != parameters_.size()) {
    throw std::invalid_argument("the parameters do not fit the layer");
  }
  parameters_ = parameters;
}

void WeightedLayer::UpdateParameters(const AlignedFloatVector& update) {
  // A longer update is accepted and its tail ignored. The values are added as they are, so the
  // caller has already applied sign and step size.
  if (update.size() < parameters_.size()) {
    throw std::invalid_argument("the update is shorter than the layer's parameters");
  }
  for (size_t i = 0; i < parameters_.size(); ++i) parameters_[i] += update[i];
}

void WeightedLayer::RandomizeParameters() {
  std::fill(parameters_.begin(), parameters_.end(), 0.0f);
  // An even spread over -limit to limit has the variance limit * limit / 3. A fan-in of 12 gives a
  // limit of 0.5 and a variance of 1/12.
  const float limit = std::sqrt(3.0f / static_cast<float>(fanIn_));
  for (size_t i = 0; i < weightCount_; ++i) {
    const float fraction = static_cast<float>(platform::Random()) / platform::kRandomMax;
    parameters_[i] = fraction * (limit + limit) - limit;
  }
}

void WeightedLayer::CreateParameters(size_t weightCount, size_t biasCount, size_t fanIn) {
  parameters_.resize(weightCount + biasCount);
  weightCount_ = weightCount;
  fanIn_ = fanIn;
  // Must come last, since it reads both fields set above.
  RandomizeParameters();
}

}  // namespace Torv::NN
