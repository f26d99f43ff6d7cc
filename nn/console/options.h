#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Torv::NN::Training {

enum class SaveMode : uint32_t { Never = 0, OnImprovement = 1, EveryEpoch = 2, AtEnd = 3 };

// The settings of one run of the console trainer.
struct TrainingOptions {
  float learningRate = 0;
  size_t epochs = 0;
  size_t batchSize = 1;
  bool showBatch = false;     // batch costs in place of the progress bar
  bool runPreTrain = true;    // test on the training data before the first epoch
  bool validateOnly = false;  // after an epoch, test on the validation data alone if there are any
  std::string outputFile{};
  std::string inputFile{};
  SaveMode saveMode = SaveMode::OnImprovement;
};

// Applies one command-line argument. False, with nothing changed, when it is not understood.
bool ParseOption(std::string_view argument, TrainingOptions& options);

void PrintUsage();

}  // namespace Torv::NN::Training
