#pragma once

#include <memory>
#include <vector>

#include "nn/neural_network.h"

namespace Torv::NN {

// Runs a network forward, one sample at a time, in buffers made once. Layers added to the network
// later are not seen. An input shorter than the network needs throws std::invalid_argument; a
// longer one is read as far as needed. Objects that share a network must not run at once.
class NetworkInference {
 public:
  explicit NetworkInference(const std::shared_ptr<NeuralNetwork>& network);
  virtual ~NetworkInference() = default;

  virtual void ResetWorkBuffers();
  virtual void ResetLayerWorkBuffers(const std::vector<size_t>& layerIndices);

  // Runs every layer once over a batch; layer i writes to outputs[i].
  void ForwardPass(ConstBatch inputs, const std::vector<BatchStorage>& outputs,
                   ExecutionContext& context);

  // Allocates nothing once `output` has its size. Without layers `output` stays as it is.
  void Compute(const AlignedFloatVector& input, AlignedFloatVector& output);

  // The index of the first largest output; 0 without layers.
  size_t Classify(const AlignedFloatVector& input);

  // How many of the inputs are classified as their labels say; 0 without layers.
  size_t Test(const std::vector<AlignedFloatVector>& inputs, const std::vector<size_t>& labels);

  const std::shared_ptr<NeuralNetwork>& Network() const { return network_; }

 protected:
  size_t LayerCount() const { return layerOutputs_.size(); }
  ILayer& Layer(size_t index) const { return *network_->Layers()[index]; }

  // For each layer, room for its outputs over a batch.
  std::vector<BatchStorage> MakeLayerStorage(size_t layerCount, size_t sampleCount) const;

  // The last layer's output, valid until the next run. There must be a layer.
  const AlignedFloatVector& RunSample(const AlignedFloatVector& input);

  static void RequireLabels(const std::vector<size_t>& labels, size_t count);

 private:
  std::shared_ptr<NeuralNetwork> network_;
  std::vector<BatchStorage> layerOutputs_;
  ExecutionContext inferenceContext_{false};
};

}  // namespace Torv::NN
