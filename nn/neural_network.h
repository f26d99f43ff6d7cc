#pragma once

#include <memory>
#include <vector>

#include "nn/layer.h"

namespace Torv::NN {

// A chain of layers, each reading the output of the one before it. It only ever grows.
class NeuralNetwork {
 public:
  // A layer without inputs, as an activation is made, takes the last layer's width. A layer whose
  // inputs then differ from the last layer's outputs is dropped without a word.
  void AddLayer(const std::shared_ptr<ILayer>& layer);

  // Empty when there is no such layer.
  std::shared_ptr<ILayer> GetLayer(size_t index) const;
  size_t GetLayerCount() const { return layers_.size(); }
  const std::vector<std::shared_ptr<ILayer>>& Layers() const { return layers_; }

  // Both are 0 without layers.
  size_t GetInputCount() const { return layers_.empty() ? 0 : layers_.front()->inputCount; }
  size_t GetOutputCount() const { return layers_.empty() ? 0 : layers_.back()->outputCount; }

  // False once a training has diverged to NaN or infinity.
  bool HasFiniteParameters() const;

 private:
  std::vector<std::shared_ptr<ILayer>> layers_;
};

}  // namespace Torv::NN
