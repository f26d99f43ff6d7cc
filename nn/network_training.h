#pragma once

#include <memory>
#include <vector>

#include "nn/cost.h"
#include "nn/network_inference.h"
#include "nn/optimizer.h"

namespace Torv::NN::Training {

// Mini-batch gradient descent.
//
// With no layers, no samples or a batch size of 0, an operation does nothing and returns 0. Lists
// of unequal length, or a sample or target shorter than the network needs, throw
// std::invalid_argument before anything has changed.
class NetworkTraining : public NetworkInference {
 public:
  NetworkTraining(const std::shared_ptr<NeuralNetwork>& network,
                  std::shared_ptr<INetworkOptimizer> optimizer,
                  std::shared_ptr<ICostFunction> cost);

  void ResetWorkBuffers() override;
  void ResetLayerWorkBuffers(const std::vector<size_t>& layerIndices) override;

  INetworkOptimizer& Optimizer() const { return *optimizer_; }

  // Throws unless the lists are equally long and no sample or target is too short.
  void RequireFit(ConstBatch inputs, ConstBatch targets) const;

  // Trains at most five batches from the start of the lists, the last wrapping around, prints
  // their costs and returns the mean. A cost that is not finite ends the epoch after its update
  // and is left out of the mean. Lists of exactly one batch go to TrainBatch, in silence.
  float TrainEpoch(const SampleList& inputs, const SampleList& targets, size_t batchSize);

  // Whether the last TrainEpoch met a cost that is not finite, which its result may hide.
  bool MetNonFiniteCost() const { return metNonFiniteCost_; }

  // A silent epoch of as many batches as the samples fill; returns their mean cost.
  float TrainSamples(const std::vector<AlignedFloatVector>& inputs,
                     const std::vector<AlignedFloatVector>& targets, size_t batchSize,
                     bool randomPick);

  // One step, with all that is given as the batch; returns the cost before the step.
  float TrainBatch(const SampleList& inputs, const SampleList& targets);
  float TrainSampleBatch(const std::vector<AlignedFloatVector>& inputs,
                         const std::vector<AlignedFloatVector>& targets);
  float TrainSample(const AlignedFloatVector* input, const AlignedFloatVector* target);

  // A step taken apart. The batch points at the caller's samples, which must outlive the step.
  void AllocateTrainingBuffers(size_t batchSize);
  void FillBatch(const SampleList& inputs, const SampleList& targets, size_t batchIndex,
                 bool randomPick);
  float TrainPreparedBatch();  // the four below, in their order
  void ForwardBatch();
  float ComputeCost();
  void BackwardPass();
  void UpdateWeights();

  // The cost of one sample, and the network's output for it.
  float EvaluateSample(const AlignedFloatVector& input, const AlignedFloatVector& target,
                       AlignedFloatVector& output);

  // How many samples are classified as their labels say. `meanCost` may be null.
  size_t Evaluate(const SampleList& inputs, const std::vector<size_t>& labels,
                  const SampleList& targets, float* meanCost);
  size_t EvaluateSamples(const std::vector<AlignedFloatVector>& inputs,
                         const std::vector<size_t>& labels,
                         const std::vector<AlignedFloatVector>& targets, float* meanCost);

 private:
  // What lasts from step to step. The vectors are empty for a layer that is not trainable.
  struct LayerState {
    AlignedFloatVector gradientSum;
    std::vector<AlignedFloatVector> optimizerState;
  };

  // Everything that is made for one batch size.
  struct BatchBuffers {
    SampleList inputs;
    SampleList targets;
    std::vector<BatchStorage> outputs;  // by layer
    std::vector<BatchStorage> deltas;   // by layer: the cost's gradient by its outputs
    BatchStorage inputDeltas;
  };

  bool HasBatch() const { return LayerCount() > 0 && !batch_.inputs.empty(); }
  bool CheckBatch() const;  // HasBatch, but throws for one that is unfilled or does not fit

  // Checks the lists and sizes the buffers; false when there is nothing to train.
  bool BeginTraining(ConstBatch inputs, ConstBatch targets, size_t batchSize);

  std::shared_ptr<INetworkOptimizer> optimizer_;
  std::shared_ptr<ICostFunction> cost_;
  std::vector<LayerState> layerStates_;
  BatchBuffers batch_;
  ExecutionContext trainingContext_{true};
  bool metNonFiniteCost_ = false;
};

}  // namespace Torv::NN::Training
