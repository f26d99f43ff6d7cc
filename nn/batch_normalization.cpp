/*
 * Normalises each channel over all samples and positions of a batch. In training, Forward measures
 * the batch into the context's work buffers, normalises by those numbers and then blends them into
 * the running statistics; otherwise it applies the running mean and divisor directly.
 * PropagateBackward divides by the divisor that Forward used, so it has to follow Forward on the
 * same context with the same training flag.
 */
#include "nn/batch_normalization.h"

#include <cmath>
#include <numeric>
#include <stdexcept>

#include "nn/parameter_record.h"
#include "nn/tensor.h"
#include "nn/vector_tools.h"

namespace Torv::NN {
namespace {

// Added to a variance before the square root, so that a constant channel, whose variance is 0, is
// divided by about 0.0032 and not by 0.
constexpr float kEpsilon = 1e-5f;

// The work buffers hold one float per channel. The backward pass reuses the middle two.
enum Statistic : size_t {
  // Has to survive from batch to batch, so no other statistic may share its slot.
  kRunningVariance,
  kBatchMean,
  kBatchVariance,
  // Not reused, because the backward pass still divides by it after overwriting the mean and the
  // variance.
  kBatchDeviation,
  kStatisticCount,
  // By the time of the backward pass, Forward has folded the batch's mean and variance into the
  // running values, so their slots are free.
  kMeanOfDeltaTimesOutput = kBatchMean,
  kMeanOfDelta = kBatchVariance,
};

AlignedFloatVector& Buffer(ExecutionContext& context, Statistic statistic) {
  return context.WorkBuffer(statistic, 0);
}

// The mean of the samples' means, where sumOf(s) adds up the `size` terms of sample s.
template <class SumOf>
float MeanOverBatch(size_t sampleCount, size_t size, SumOf sumOf) {
  // Both counts must be above 0: the two passes return early on an empty batch, and the
  // constructor refuses an empty input.
  float total = 0;
  for (size_t s = 0; s < sampleCount; ++s) total += sumOf(s) / static_cast<float>(size);
  return total / static_cast<float>(sampleCount);
}

}  // namespace

// A mean of 0 and a divisor of 1 let values through unchanged outside training, until a batch or a
// load replaces them.
BatchNormalization::BatchNormalization(size_t width, size_t height, size_t channels, float momentum)
    : IProcessingLayer(LayerType::BatchNormalization, ElementCount({width, height, channels}),
                       width * height * channels),
      spatialSize_(width * height),
      channels_(channels),
      momentum_(momentum),
      runningMean_(channels, 0.0f),
      divisor_(channels, 1.0f) {
  if (inputCount == 0) throw std::invalid_argument("a batch normalisation needs an input");
}

// Ignores the flag, because the backward pass writes its two means here outside training as well.
// The sizes are in bytes.
std::vector<size_t> BatchNormalization::GetWorkBufferSizes(bool) const {
  return std::vector<size_t>(kStatisticCount, channels_ * sizeof(float));
}

void BatchNormalization::Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) {
  if (inputs.empty()) return;
  if (!context.training) return Normalize(inputs, outputs, runningMean_, divisor_);
  MeasureBatch(inputs, context);
  Normalize(inputs, outputs, Buffer(context, kBatchMean), Buffer(context, kBatchDeviation));
  UpdateRunningStatistics(context);
}

// The two subtracted means stand for the batch's mean and deviation, which themselves depend on
// each input. With outputs -1 and 1, deltas 1 and 3 and a divisor of 2, the mean delta is 2 and
// the mean product 1, so both gradients are 0: (1 - 2 + 1) / 2 and (3 - 2 - 1) / 2.
void BatchNormalization::PropagateBackward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas,
                                           Batch prevDeltas, ExecutionContext& context) {
  if (inputs.empty()) return;
  AlignedFloatVector& meanOfProduct = Buffer(context, kMeanOfDeltaTimesOutput);
  AlignedFloatVector& meanOfDelta = Buffer(context, kMeanOfDelta);
  ForEachIndex(channels_, [&](size_t c) {
    meanOfProduct[c] = MeanOverBatch(inputs.size(), spatialSize_, [&](size_t s) {
      return gVectorTools->Dot(Channel(deltas[s], c).data(), Channel(outputs[s], c).data(),
                               spatialSize_);
    });
    // ChannelMean divides by the length of the list it gets, so deltas beyond the inputs have to
    // be cut off first.
    meanOfDelta[c] = ChannelMean(deltas.first(inputs.size()), c);
  });
  const AlignedFloatVector& divisor =
      context.training ? Buffer(context, kBatchDeviation) : divisor_;
  ForEachIndex(inputs.size(), [&](size_t s) {
    const AlignedFloatVector& y = *outputs[s];
    const AlignedFloatVector& dy = *deltas[s];
    for (size_t c = 0; c < channels_; ++c) {
      for (size_t i = c * spatialSize_; i < (c + 1) * spatialSize_; ++i) {
        (*prevDeltas[s])[i] = (dy[i] - meanOfDelta[c] - meanOfProduct[c] * y[i]) / divisor[c];
      }
    }
  });
}

bool BatchNormalization::SaveParameters(FILE* file) const {
  // LoadParameters has to list the same arrays in the same order.
  return WriteParameterRecord(*this, file, {&runningMean_, &divisor_});
}

bool BatchNormalization::LoadParameters(FILE* file) {
  return ReadParameterRecord(*this, file, {&runningMean_, &divisor_});
}

bool BatchNormalization::HasFiniteParameters() const {
  return AllFinite(runningMean_) && AllFinite(divisor_);
}

std::span<const float> BatchNormalization::Channel(const AlignedFloatVector* sample,
                                                   size_t channel) const {
  return {sample->data() + channel * spatialSize_, spatialSize_};
}

float BatchNormalization::ChannelMean(ConstBatch batch, size_t channel) const {
  return MeanOverBatch(batch.size(), spatialSize_, [&](size_t s) {
    const auto values = Channel(batch[s], channel);
    return std::accumulate(values.begin(), values.end(), 0.0f);
  });
}

// The variance divides by the full number of values, not by one less: inputs 1 and 3 give mean 2,
// variance 1 and a deviation just above 1.
void BatchNormalization::MeasureBatch(ConstBatch inputs, ExecutionContext& context) const {
  ForEachIndex(channels_, [&](size_t c) {
    const float mean = ChannelMean(inputs, c);
    const float variance = MeanOverBatch(inputs.size(), spatialSize_, [&](size_t s) {
      float sum = 0;
      for (const float value : Channel(inputs[s], c)) sum += (value - mean) * (value - mean);
      return sum;
    });
    Buffer(context, kBatchMean)[c] = mean;
    Buffer(context, kBatchVariance)[c] = variance;
    Buffer(context, kBatchDeviation)[c] = std::sqrt(variance + kEpsilon);
  });
}

// Channels lie one after another in a sample, so a single advancing output pointer covers them
// all.
void BatchNormalization::Normalize(ConstBatch inputs, Batch outputs, const AlignedFloatVector& mean,
                                   const AlignedFloatVector& divisor) const {
  ForEachIndex(inputs.size(), [&](size_t s) {
    float* output = outputs[s]->data();
    for (size_t c = 0; c < channels_; ++c) {
      for (const float value : Channel(inputs[s], c)) *output++ = (value - mean[c]) / divisor[c];
    }
  });
}

void BatchNormalization::UpdateRunningStatistics(ExecutionContext& context) {
  const auto blend = [this](float& running, float batch) {
    // The first batch is taken whole, as there is no earlier value to blend with. Later, at a
    // momentum of 0.999, a running 2 and a batch's 3 give 2.001.
    running = firstBatch_ ? batch : (1 - momentum_) * batch + running * momentum_;
  };
  AlignedFloatVector& runningVariance = Buffer(context, kRunningVariance);
  for (size_t c = 0; c < channels_; ++c) {
    blend(runningMean_[c], Buffer(context, kBatchMean)[c]);
    blend(runningVariance[c], Buffer(context, kBatchVariance)[c]);
    divisor_[c] = std::sqrt(runningVariance[c] + kEpsilon);
  }
  // Cleared only after the loop, so that every channel takes its first batch whole.
  firstBatch_ = false;
}

}  // namespace Torv::NN
