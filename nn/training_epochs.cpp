// The operations of NetworkTraining that take lists of samples through one step or several.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "nn/network_training.h"
#include "platform/console.h"
#include "platform/format.h"

namespace Torv::NN::Training {
namespace {

using platform::Format;
using platform::Print;

// Caps the work of one TrainEpoch call: 1000 samples in batches of 10 train on the first 50 only,
// so a caller has to reorder the list to reach others.
constexpr size_t kMaxBatchesPerEpoch = 5;

// Prints how far the costs lie from their mean, and returns that mean.
float ReportConvergence(const std::vector<float>& costs) {
  // The list is empty when the very first cost was not finite; dividing by 1 then gives a mean and
  // a rate of 0 instead of NaN.
  const auto count = static_cast<float>(std::max<size_t>(costs.size(), 1));
  const float mean = std::accumulate(costs.begin(), costs.end(), 0.0f) / count;
  float deviation = 0;
  for (const float cost : costs) deviation += std::abs(mean - cost);
  // This is the mean absolute deviation times 100, not relative to the mean: costs of 0.2 and 0.4
  // lie 0.1 from 0.3 each, which prints 10.00%.
  Print(Format("\n===> Convergence rate=%.02f%%.\n", deviation / count * 100));
  Print("==================================== \n");
  return mean;
}

}  // namespace

float NetworkTraining::TrainEpoch(const SampleList& inputs, const SampleList& targets,
                                  size_t batchSize) {
  metNonFiniteCost_ = false;
  // A list of exactly one batch prints nothing and hands back its cost even when that is NaN or
  // infinite, whereas the loop below leaves such a cost out of the mean.
  if (inputs.size() == batchSize) {
    const float cost = TrainBatch(inputs, targets);
    metNonFiniteCost_ = !std::isfinite(cost);
    return cost;
  }
  // With 12 samples and batches of 5 there are 3 batches with 15 places, so the number of samples
  // used is cut to 12.
  const size_t batches = std::min(BatchCount(inputs.size(), batchSize), kMaxBatchesPerEpoch);
  // Only the samples that the batches reach are checked: a long list makes an epoch no slower.
  const size_t used = std::min(batches * batchSize, inputs.size());
  // Targets that do not pair up with the inputs are passed on as none at all, because taking the
  // first samples of a shorter list would run past its end.
  const ConstBatch usedTargets =
      targets.size() == inputs.size() ? ConstBatch(targets).first(used) : ConstBatch();
  if (!BeginTraining(ConstBatch(inputs).first(used), usedTargets, batchSize)) return 0;
  std::vector<float> costs;
  for (size_t k = 0; k < batches; ++k) {
    FillBatch(inputs, targets, k, /*randomPick=*/false);
    const float cost = TrainPreparedBatch();
    // The bad cost ends the epoch and is not stored, so the result is the mean of the batches
    // before it; the flag is how a caller learns of it.
    if (!std::isfinite(cost)) {
      metNonFiniteCost_ = true;
      Print(Format("[Iter %d]: NAN cost=%.03f \n", static_cast<int>(k), cost));
      break;
    }
    Print(Format(" %.05f", cost));
    costs.push_back(cost);
  }
  return ReportConvergence(costs);
}

float NetworkTraining::TrainSamples(const std::vector<AlignedFloatVector>& inputs,
                                    const std::vector<AlignedFloatVector>& targets,
                                    size_t batchSize, bool randomPick) {
  const SampleList inputList = PointersTo(inputs);
  const SampleList targetList = PointersTo(targets);
  if (!BeginTraining(inputList, targetList, batchSize)) return 0;
  // BeginTraining has ruled out an empty list and a batch size of 0, so there is at least one
  // batch to divide by. Nothing caps the batches here, and a single NaN cost makes the whole mean
  // NaN.
  const size_t batches = BatchCount(inputs.size(), batchSize);
  float sum = 0;
  for (size_t k = 0; k < batches; ++k) {
    FillBatch(inputList, targetList, k, randomPick);
    sum += TrainPreparedBatch();
  }
  return sum / static_cast<float>(batches);
}

float NetworkTraining::TrainBatch(const SampleList& inputs, const SampleList& targets) {
  if (!BeginTraining(inputs, targets, inputs.size())) return 0;
  FillBatch(inputs, targets, 0, /*randomPick=*/false);
  return TrainPreparedBatch();
}

float NetworkTraining::TrainSampleBatch(const std::vector<AlignedFloatVector>& inputs,
                                        const std::vector<AlignedFloatVector>& targets) {
  return TrainBatch(PointersTo(inputs), PointersTo(targets));
}

float NetworkTraining::TrainSample(const AlignedFloatVector* input,
                                   const AlignedFloatVector* target) {
  return TrainBatch({input}, {target});
}

bool NetworkTraining::BeginTraining(ConstBatch inputs, ConstBatch targets, size_t batchSize) {
  // This test precedes the fit check, so with nothing to train on the callers return a cost of 0
  // whatever the targets are. The buffers must be sized for the batch before FillBatch runs.
  if (LayerCount() == 0 || inputs.empty() || batchSize == 0) return false;
  RequireFit(inputs, targets);
  AllocateTrainingBuffers(batchSize);
  return true;
}

}  // namespace Torv::NN::Training
