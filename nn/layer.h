#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "nn/execution_context.h"
#include "nn/samples.h"

namespace Torv::NN {

// The codes are stored in files. The three recurrent kinds are names only.
enum class LayerType : uint32_t {
  FullyConnected = 1,
  Convolution = 2,
  RecurrentBasic = 3,
  RecurrentLSTM = 4,
  RecurrentGRU = 5,
  Sigmoid = 1000,
  Tanh,
  ReLu,
  LeakyReLu,
  Elu,
  SoftMax,
  LogSoftMax,
  BatchNormalization = 2004,
};

// The layers' loop over samples, filters and channels: in ascending order, on the calling thread.
template <class Body>
void ForEachIndex(size_t count, Body body) {
  for (size_t i = 0; i < count; ++i) body(i);
}

// A layer runs a whole batch in one call, allocates nothing for it and keeps nothing of it.
// The caller sizes every vector and prepares the context.
class ILayer {
 public:
  virtual void SetSizes(size_t inputs, size_t outputs) {
    inputCount = inputs;
    outputCount = outputs;
  }
  virtual ~ILayer() = default;

  // The bytes that one sample needs in each work buffer.
  virtual std::vector<size_t> GetWorkBufferSizes(bool /*training*/) const { return {}; }

  // True exactly for an ITrainableLayer.
  virtual bool IsTrainable() const = 0;

  virtual void Forward(ConstBatch inputs, Batch outputs, ExecutionContext& context) = 0;

  // From `deltas`, the cost's gradient by the outputs, writes its gradient by the inputs to
  // `prevDeltas` and adds its gradient by the parameters, over the whole batch, to `gradientSum`.
  virtual void Backward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas, Batch prevDeltas,
                        AlignedFloatVector& gradientSum, ExecutionContext& context) = 0;

  // The layer's record in a parameter block; a layer that learns nothing has none.
  virtual bool SaveParameters(FILE*) const { return true; }
  virtual bool LoadParameters(FILE*) { return true; }

  // Whether everything that SaveParameters writes is a finite number.
  virtual bool HasFiniteParameters() const { return true; }

  LayerType type;
  size_t inputCount;  // floats per sample
  size_t outputCount;

 protected:
  ILayer(LayerType layerType, size_t inputs, size_t outputs)
      : type(layerType), inputCount(inputs), outputCount(outputs) {}
};

// A layer whose parameters an optimizer moves.
class ITrainableLayer : public ILayer {
 public:
  bool IsTrainable() const final { return true; }

  virtual size_t GetParameterCount() const = 0;
  virtual AlignedFloatVector GetParameters() const = 0;

  // Throws std::invalid_argument, and changes nothing, unless the length is GetParameterCount.
  virtual void SetParameters(const AlignedFloatVector& parameters) = 0;
  virtual void RandomizeParameters() = 0;

  // Adds update[i] to parameter i. Throws std::invalid_argument when `update` is too short.
  virtual void UpdateParameters(const AlignedFloatVector& update) = 0;

 protected:
  using ILayer::ILayer;
};

// A layer that passes the gradient back and takes none for itself.
class IProcessingLayer : public ILayer {
 public:
  bool IsTrainable() const final { return false; }

  void Backward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas, Batch prevDeltas,
                AlignedFloatVector& /*gradientSum*/, ExecutionContext& context) final {
    PropagateBackward(inputs, outputs, deltas, prevDeltas, context);
  }
  virtual void PropagateBackward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas,
                                 Batch prevDeltas, ExecutionContext& context) = 0;

 protected:
  using ILayer::ILayer;
};

}  // namespace Torv::NN
