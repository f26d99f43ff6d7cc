#pragma once

#include "nn/aligned_vector.h"

namespace Torv::NN::Training {

// The target is read at the output's length; a shorter one throws std::invalid_argument.
class ICostFunction {
 public:
  virtual ~ICostFunction() = default;
  virtual float Cost(const AlignedFloatVector& output, const AlignedFloatVector& target) const = 0;
  virtual AlignedFloatVector Gradient(const AlignedFloatVector& output,
                                      const AlignedFloatVector& target) const = 0;
};

// Half the mean squared error, or 0 without outputs. The gradient is the plain difference: it is
// not divided by the number of outputs.
class MSECost : public ICostFunction {
 public:
  float Cost(const AlignedFloatVector& output, const AlignedFloatVector& target) const override;
  AlignedFloatVector Gradient(const AlignedFloatVector& output,
                              const AlignedFloatVector& target) const override;
};

}  // namespace Torv::NN::Training
