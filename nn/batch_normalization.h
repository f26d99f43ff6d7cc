#pragma once

#include "nn/layer.h"

namespace Torv::NN {

// Brings each channel to mean 0 and variance 1: by the batch's statistics while training, by
// running ones otherwise. It learns no scale or shift, and saves the running mean and divisor.
// The running variance lives in the training context, and so restarts from 0 in a new one.
class BatchNormalization : public IProcessingLayer {
 public:
  // `momentum` is the weight of the old running value in each update.
  // Throws std::invalid_argument for a size of 0.
  BatchNormalization(size_t width, size_t height, size_t channels, float momentum = 0.999f);

  std::vector<size_t> GetWorkBufferSizes(bool training) const override;
  void Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) override;
  void PropagateBackward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas, Batch prevDeltas,
                         ExecutionContext& context) override;

  bool SaveParameters(FILE* file) const override;
  bool LoadParameters(FILE* file) override;
  bool HasFiniteParameters() const override;

 private:
  std::span<const float> Channel(const AlignedFloatVector* sample, size_t channel) const;
  float ChannelMean(ConstBatch batch, size_t channel) const;

  void MeasureBatch(ConstBatch inputs, ExecutionContext& context) const;
  void Normalize(ConstBatch inputs, Batch outputs, const AlignedFloatVector& mean,
                 const AlignedFloatVector& divisor) const;
  void UpdateRunningStatistics(ExecutionContext& context);

  bool firstBatch_ = true;
  size_t spatialSize_;  // floats per channel
  size_t channels_;
  float momentum_;
  AlignedFloatVector runningMean_;
  AlignedFloatVector divisor_;
};

}  // namespace Torv::NN
