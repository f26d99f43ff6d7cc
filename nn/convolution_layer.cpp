/*
 * Convolves maps with one kernel for each connected pair of input channel and filter. Forward pads
 * a sample where needed and correlates it with the kernels. Backward spreads the deltas back over
 * the inputs and adds up the gradients of weights and biases. It reads the padded inputs that
 * Forward left in the context, so it has to follow Forward with the same samples. All these loops
 * share the Window type and the offsets stored in the connections.
 */
#include "nn/convolution_layer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "nn/tensor.h"

namespace Torv::NN {
namespace {

// Positions in the list from GetWorkBufferSizes, which therefore keeps both entries even when
// their size is 0.
enum WorkBuffer : size_t { kPaddedInput, kPaddedGradient };

// A rectangle of values laid over a map whose rows lie `stride` apart.
struct Window {
  size_t width;
  size_t height;
  size_t stride;

  // Calls body(i, at) row by row: element i of the rectangle lies over element `at` of the map.
  template <class Body>
  void ForEachElement(Body body) const {
    // Only the map has gaps between rows: in a window 3 wide over a stride of 7, element 4 is x 1,
    // y 1 and lies over element 8.
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < width; ++x) body(y * width + x, y * stride + x);
    }
  }

  // The map has to point at the element under the window's corner, while the values are packed
  // without gaps.
  float SumProducts(const float* map, const float* values) const {
    float sum = 0;
    ForEachElement([&](size_t i, size_t at) { sum += map[at] * values[i]; });
    return sum;
  }
};

Window KernelWindow(const ConvolutionAxis& x, const ConvolutionAxis& y) {
  return {x.kernel, y.kernel, x.padded};
}

// Covers the positions that the kernel's first element takes.
Window OutputWindow(const ConvolutionAxis& x, const ConvolutionAxis& y) {
  return {x.output, y.output, x.padded};
}

}  // namespace

ConvolutionLayer::ConvolutionLayer(const ConvolutionAxis& x, const ConvolutionAxis& y, size_t depth,
                                   size_t filterCount, const std::vector<bool>& connections)
    : WeightedLayer(LayerType::Convolution, ElementCount({x.input, y.input, depth}),
                    ElementCount({x.output, y.output, filterCount})),
      x_(x),
      y_(y),
      depth_(depth),
      filterCount_(filterCount) {
  const size_t pairCount = ElementCount({depth, filterCount});
  if (pairCount == 0) throw std::invalid_argument("a convolution needs a channel and a filter");
  const size_t kernelSize = x.kernel * y.kernel;
  // Pairs run through all channels of one filter before the next: at depth 3, pair 4 joins channel
  // 1 to filter 1. A table whose length is not the number of pairs is ignored, and everything is
  // connected.
  for (size_t pair = 0; pair < pairCount; ++pair) {
    if (connections.size() == pairCount && !connections[pair]) continue;
    // The kernel offset counts only the pairs kept so far, so kernels are packed tightly and a
    // skipped pair takes no weights.
    connections_.push_back({.outputMap = pair / depth * OutputMapSize(),
                            .inputMap = pair % depth * x.padded * y.padded,
                            .kernel = connections_.size() * kernelSize});
  }
  CreateParameters(ElementCount({kernelSize, connections_.size()}), filterCount,
                   kernelSize * depth);
}

std::vector<size_t> ConvolutionLayer::GetWorkBufferSizes(bool) const {
  const size_t bytes = IsPadded() ? PaddedCount() * sizeof(float) : 0;
  return {bytes, bytes};
}

void ConvolutionLayer::Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) {
  ForEachIndex(inputs.size(), [&](size_t s) {
    const float* input = inputs[s]->data();
    if (IsPadded()) {
      // Has to stay filled until Backward, which multiplies the deltas with this same copy.
      float* padded = context.WorkBuffer(kPaddedInput, s).data();
      PadCenter(input, padded, x_.input, y_.input, x_.padded, y_.padded, depth_, 0);
      input = padded;
    }
    Correlate(input, outputs[s]->data());
  });
}

void ConvolutionLayer::Backward(ConstBatch inputs, ConstBatch, ConstBatch deltas, Batch prevDeltas,
                                AlignedFloatVector& gradientSum, ExecutionContext& context) {
  if (inputs.empty()) return;
  ForEachIndex(inputs.size(), [&](size_t s) {
    // Without padding, these references name the sample's own vectors, so the gradient goes
    // straight to its destination.
    const auto& input = IsPadded() ? context.WorkBuffer(kPaddedInput, s) : *inputs[s];
    auto& gradient = IsPadded() ? context.WorkBuffer(kPaddedGradient, s) : *prevDeltas[s];
    WriteInputGradient(deltas[s]->data(), gradient.data());
    // The part of the gradient that fell on the margin belongs to no input and is dropped here.
    if (IsPadded()) {
      CropCenter(gradient.data(), prevDeltas[s]->data(), x_.padded, y_.padded, x_.input, y_.input,
                 depth_);
    }
    AddKernelGradient(input.data(), deltas[s]->data(), gradientSum.data());
  });
  // The bias gradients lie behind those of all weights. Deltas beyond the inputs are left out.
  AddBiasGradient(deltas.first(inputs.size()), gradientSum.data() + WeightCount());
}

// Every connected channel adds to its filter's map, so the output has to start at 0. The bias
// comes in a separate pass, so that it counts once for each output and not once for each channel.
void ConvolutionLayer::Correlate(const float* input, float* output) const {
  const Window kernel = KernelWindow(x_, y_);
  std::fill_n(output, OutputMapSize() * filterCount_, 0.0f);
  for (const Connection& pair : connections_) {
    OutputWindow(x_, y_).ForEachElement([&](size_t i, size_t at) {
      output[pair.outputMap + i] +=
          kernel.SumProducts(input + pair.inputMap + at, Weights() + pair.kernel);
    });
  }
  ForEachIndex(filterCount_, [&](size_t f) {
    for (size_t i = 0; i < OutputMapSize(); ++i) output[f * OutputMapSize() + i] += Biases()[f];
  });
}

// Mirrors Correlate: each delta flows back to the inputs its window read, in proportion to the
// weights. Windows overlap, so the contributions add up from 0.
void ConvolutionLayer::WriteInputGradient(const float* delta, float* inputGradient) const {
  std::fill_n(inputGradient, PaddedCount(), 0.0f);
  for (const Connection& pair : connections_) {
    const float* weights = Weights() + pair.kernel;
    OutputWindow(x_, y_).ForEachElement([&](size_t i, size_t corner) {
      const float dy = delta[pair.outputMap + i];
      float* dx = inputGradient + pair.inputMap + corner;
      KernelWindow(x_, y_).ForEachElement([&](size_t k, size_t at) { dx[at] += dy * weights[k]; });
    });
  }
}

// Swaps the roles of the two windows: for one weight, the output window is laid over the input at
// that weight's offset, which pairs each delta with the input that the weight multiplied.
void ConvolutionLayer::AddKernelGradient(const float* input, const float* delta,
                                         float* gradientSum) const {
  const Window outputs = OutputWindow(x_, y_);
  for (const Connection& pair : connections_) {
    KernelWindow(x_, y_).ForEachElement([&](size_t k, size_t at) {
      gradientSum[pair.kernel + k] +=
          outputs.SumProducts(input + pair.inputMap + at, delta + pair.outputMap);
    });
  }
}

// A bias is added unscaled to each element of its filter's map, so its gradient is the plain sum
// of that map's deltas over the batch.
void ConvolutionLayer::AddBiasGradient(ConstBatch deltas, float* biasGradient) const {
  ForEachIndex(filterCount_, [&](size_t f) {
    float sum = 0;
    for (const AlignedFloatVector* delta : deltas) {
      const float* map = delta->data() + f * OutputMapSize();
      sum = std::accumulate(map, map + OutputMapSize(), sum);
    }
    biasGradient[f] += sum;
  });
}

}  // namespace Torv::NN
