#pragma once

#include "nn/layer.h"

namespace Torv::NN {

// Applies a fixed function to each sample. Its counts are 0 until a network gives it the width of
// the layer before it.
class IActivationLayer : public IProcessingLayer {
 public:
  void Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) final;
  void PropagateBackward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas, Batch prevDeltas,
                         ExecutionContext& context) final;

  virtual void ForwardSample(const float* in, float* out, size_t n) const = 0;

  // From the gradient by the output, `dy`, to the gradient by the input, `dx`.
  virtual void BackwardSample(const float* in, const float* out, const float* dy, float* dx,
                              size_t n) const = 0;

 protected:
  explicit IActivationLayer(LayerType layerType) : IProcessingLayer(layerType, 0, 0) {}
};

class SigmoidActivation : public IActivationLayer {
 public:
  SigmoidActivation() : IActivationLayer(LayerType::Sigmoid) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;
};

class TanhActivation : public IActivationLayer {
 public:
  TanhActivation() : IActivationLayer(LayerType::Tanh) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;
};

class ReLuActivation : public IActivationLayer {
 public:
  ReLuActivation() : IActivationLayer(LayerType::ReLu) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;
};

// Scales what is not positive by alpha.
class LeakyReLuActivation : public IActivationLayer {
 public:
  explicit LeakyReLuActivation(float alpha = 0.01f)
      : IActivationLayer(LayerType::LeakyReLu), alpha_(alpha) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;

 private:
  float alpha_;
};

// Bends negative values towards -alpha.
class EluActivation : public IActivationLayer {
 public:
  explicit EluActivation(float alpha = 1.0f) : IActivationLayer(LayerType::Elu), alpha_(alpha) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;

 private:
  float alpha_;
};

class SoftMaxActivation : public IActivationLayer {
 public:
  SoftMaxActivation() : IActivationLayer(LayerType::SoftMax) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;
};

// Its backward pass is the true gradient only for deltas that sum to -1, as those of a negative
// log-likelihood do.
class LogSoftMaxActivation : public IActivationLayer {
 public:
  LogSoftMaxActivation() : IActivationLayer(LayerType::LogSoftMax) {}
  void ForwardSample(const float* in, float* out, size_t n) const override;
  void BackwardSample(const float*, const float*, const float*, float*, size_t) const override;
};

}  // namespace Torv::NN
