#pragma once

#include <vector>

#include "nn/convolution_geometry.h"
#include "nn/weighted_layer.h"

namespace Torv::NN {

// Slides filters, unflipped and one position at a time, over a stack of maps, and gives one map
// for each filter. Its weights are the kernels of the connected pairs, filter by filter.
class ConvolutionLayer : public WeightedLayer {
 public:
  // Filter f reads channel c when connections[f * depth + c] is set; a table of any other length
  // connects every pair. Throws std::invalid_argument for a size of 0 or a kernel that is larger
  // than the input.
  ConvolutionLayer(size_t width, size_t height, size_t depth, size_t kernelWidth,
                   size_t kernelHeight, size_t filterCount,
                   const std::vector<bool>& connections = {})
      : ConvolutionLayer({width, kernelWidth, 1, PadMode::Valid},
                         {height, kernelHeight, 1, PadMode::Valid}, depth, filterCount,
                         connections) {}

  std::vector<size_t> GetWorkBufferSizes(bool training) const override;
  void Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) override;
  void Backward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas, Batch prevDeltas,
                AlignedFloatVector& gradientSum, ExecutionContext& context) override;

 protected:
  // The axes may be padded; their steps must be 1.
  ConvolutionLayer(const ConvolutionAxis& x, const ConvolutionAxis& y, size_t depth,
                   size_t filterCount, const std::vector<bool>& connections);

 private:
  // A filter and a channel that it reads: where the map of each begins, and where their kernel.
  struct Connection {
    size_t outputMap;
    size_t inputMap;
    size_t kernel;
  };

  bool IsPadded() const { return x_.padded != x_.input || y_.padded != y_.input; }
  size_t PaddedCount() const { return x_.padded * y_.padded * depth_; }
  size_t OutputMapSize() const { return x_.output * y_.output; }

  void Correlate(const float* input, float* output) const;
  void WriteInputGradient(const float* delta, float* inputGradient) const;
  void AddKernelGradient(const float* input, const float* delta, float* gradientSum) const;
  void AddBiasGradient(ConstBatch deltas, float* biasGradient) const;

  ConvolutionAxis x_;
  ConvolutionAxis y_;
  size_t depth_;
  size_t filterCount_;
  std::vector<Connection> connections_;  // by filter, then by channel
};

}  // namespace Torv::NN
