/*
 * Runs a single layer forward and backward over a batch and returns what the layer wrote. The
 * constructor sizes the layer if needed and prepares the context, Forward fills outputs_, and
 * Backward repeats Forward before it reads them. Gradients by the parameters pile up in
 * gradientSum from one Backward to the next.
 */
#pragma once

#include "nn/convolution_layer.h"
#include "tests/nn/networks.h"

namespace Torv::NN {

// Calls one layer with lists of vectors. What the layer is to write starts out as rubbish.
class LayerRig {
 public:
  LayerRig(const std::shared_ptr<ILayer>& layer, Samples batch, bool training = true)
      : inputs(std::move(batch)), layer_(layer), context_(training) {
    // An activation arrives without sizes and takes them from the first sample, so its batch must
    // not be empty.
    if (layer->inputCount == 0) layer->SetSizes(inputs[0].size(), inputs[0].size());
    context_.Prepare(Chain({layer}), inputs.size());
    if (const auto* trainable = dynamic_cast<ITrainableLayer*>(layer.get())) {
      gradientSum.resize(trainable->GetParameterCount());
    }
  }

  Samples Forward() {
    outputs_.assign(inputs.size(), AlignedFloatVector(layer_->outputCount, 99));
    layer_->Forward(PointersTo(inputs), Writable(outputs_), context_);
    return outputs_;
  }

  // Runs both ways and returns the gradient by the inputs.
  Samples Backward(const Samples& deltas) {
    Forward();
    Samples prevDeltas(inputs.size(), AlignedFloatVector(layer_->inputCount, 99));
    layer_->Backward(PointersTo(inputs), PointersTo(outputs_), PointersTo(deltas),
                     Writable(prevDeltas), gradientSum, context_);
    return prevDeltas;
  }

  Samples inputs;
  AlignedFloatVector gradientSum;

 private:
  // The pointers hold only as long as the list is not resized.
  static std::vector<AlignedFloatVector*> Writable(Samples& samples) {
    std::vector<AlignedFloatVector*> pointers;
    for (AlignedFloatVector& sample : samples) pointers.push_back(&sample);
    return pointers;
  }

  std::shared_ptr<ILayer> layer_;
  ExecutionContext context_;
  Samples outputs_;
};

struct PaddedConvolution : ConvolutionLayer {
  PaddedConvolution(size_t width, size_t height, size_t depth, size_t kernelWidth,
                    size_t kernelHeight, size_t filters)
      : ConvolutionLayer({width, kernelWidth, 1, PadMode::Same},
                         {height, kernelHeight, 1, PadMode::Same}, depth, filters, {}) {}
};

}  // namespace Torv::NN
