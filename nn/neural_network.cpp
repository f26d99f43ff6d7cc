#include "nn/neural_network.h"

#include <algorithm>

namespace Torv::NN {

void NeuralNetwork::AddLayer(const std::shared_ptr<ILayer>& layer) {
  if (!layers_.empty()) {
    const size_t width = GetOutputCount();
    if (layer->inputCount == 0) layer->SetSizes(width, width);
    if (layer->inputCount != width) return;
  }
  layers_.push_back(layer);
}

std::shared_ptr<ILayer> NeuralNetwork::GetLayer(size_t index) const {
  return index < layers_.size() ? layers_[index] : nullptr;
}

bool NeuralNetwork::HasFiniteParameters() const {
  return std::all_of(layers_.begin(), layers_.end(),
                     [](const auto& layer) { return layer->HasFiniteParameters(); });
}

}  // namespace Torv::NN
