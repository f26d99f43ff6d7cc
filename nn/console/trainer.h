#pragma once

#include <memory>
#include <vector>

#include "nn/console/options.h"
#include "nn/network_training.h"

namespace Torv::NN::Training {

// Trains a classifier for a console program: set up by its command line, reporting on standard
// output. The caller keeps the arguments and every sample alive.
class ConsoleTrainer {
 public:
  // `argv` may be null.
  ConsoleTrainer(std::shared_ptr<NetworkTraining> trainer, int argc, char** argv)
      : trainer_(std::move(trainer)), argc_(argc), argv_(argv) {}

  // Tested after each epoch, and once at the end. Both return the number of inputs.
  size_t SetValidationData(const std::vector<AlignedFloatVector>& inputs,
                           const std::vector<AlignedFloatVector>& targets,
                           const std::vector<size_t>& labels);
  size_t SetTestData(const std::vector<AlignedFloatVector>& inputs,
                     const std::vector<AlignedFloatVector>& targets,
                     const std::vector<size_t>& labels);

  // The command line overrides `epochs` and `batchSize`. A batch size of 0 counts as 1, and
  // without samples the epochs pass with no batch.
  void Run(size_t epochs, size_t batchSize, const std::vector<AlignedFloatVector>& inputs,
           const std::vector<AlignedFloatVector>& targets, const std::vector<size_t>& labels);

  // Arguments that are not understood are skipped, and answered once with the usage text.
  static void ParseOptions(int argc, char** argv, TrainingOptions& options);

 private:
  enum class SampleOrder : uint32_t { AsGiven = 0, RandomPick = 1, Shuffle = 2 };

  struct DataSet {
    SampleList inputs;
    SampleList targets;
    std::vector<size_t> labels;
  };

  TrainingOptions SetUp(size_t epochs, size_t batchSize);
  void RunEpochs(const DataSet& training, const TrainingOptions& options);
  void RunBatches(const DataSet& samples, const TrainingOptions& options);

  // Both print their results and return the share of samples classified correctly.
  float TestEpoch(const DataSet& training, const TrainingOptions& options);
  float Test(const char* title, const DataSet& data);

  void Save(const TrainingOptions& options) const;

  std::shared_ptr<NetworkTraining> trainer_;
  SampleOrder sampleOrder_ = SampleOrder::Shuffle;
  DataSet validation_;
  DataSet test_;
  int argc_;
  char** argv_;
};

}  // namespace Torv::NN::Training
