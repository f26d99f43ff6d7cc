/*
 * Runs a whole training session on the console. Run first settles the options through SetUp, then
 * trains epoch by epoch, testing after each one, and finishes with the test data and the total
 * time. The accuracy that TestEpoch returns decides whether an epoch's parameters are saved when
 * saving on improvement. Options are fixed once SetUp returns, and the later steps only read them.
 */
#include "nn/console/trainer.h"

#include <algorithm>

#include "nn/console/progress.h"
#include "nn/learned_params.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/format.h"

namespace Torv::NN::Training {
namespace {

using platform::Format;
using platform::Print;
using platform::Stopwatch;

float Seconds(const Stopwatch& watch) { return static_cast<float>(watch.Milliseconds()) / 1000; }

void PrintSettings(const TrainingOptions& options) {
  Print(Format("Learning rate: %0.4f, Epochs: %zu, Batch Size: %zu \n", options.learningRate,
               options.epochs, options.batchSize));
  if (!options.inputFile.empty()) {
    Print(Format("Network input file: %s \n", options.inputFile.c_str()));
  }
  // SetUp has already set the mode to Never when there is no output file, so the name is not empty
  // here.
  if (options.saveMode != SaveMode::Never) {
    Print(Format("Network output file: %s \n", options.outputFile.c_str()));
  }
  Print("\n");
}

}  // namespace

size_t ConsoleTrainer::SetValidationData(const std::vector<AlignedFloatVector>& inputs,
                                         const std::vector<AlignedFloatVector>& targets,
                                         const std::vector<size_t>& labels) {
  // The labels are copied, but the samples have to stay alive until Run is done.
  validation_ = {PointersTo(inputs), PointersTo(targets), labels};
  return inputs.size();
}

size_t ConsoleTrainer::SetTestData(const std::vector<AlignedFloatVector>& inputs,
                                   const std::vector<AlignedFloatVector>& targets,
                                   const std::vector<size_t>& labels) {
  test_ = {PointersTo(inputs), PointersTo(targets), labels};
  return inputs.size();
}

void ConsoleTrainer::Run(size_t epochs, size_t batchSize,
                         const std::vector<AlignedFloatVector>& inputs,
                         const std::vector<AlignedFloatVector>& targets,
                         const std::vector<size_t>& labels) {
  const TrainingOptions options = SetUp(epochs, batchSize);
  const DataSet training = {PointersTo(inputs), PointersTo(targets), labels};
  trainer_->RequireFit(training.inputs, training.targets);
  const Stopwatch total;
  if (options.runPreTrain) {
    Test("Before training:", training);
    Print("\n");
  }
  RunEpochs(training, options);
  if (!test_.inputs.empty()) Test("\nTest", test_);
  // Cut to whole seconds, from which the minutes follow: 95 seconds print as 1.58min.
  const auto seconds = static_cast<int>(total.Milliseconds() / 1000);
  Print(
      Format("\nTotal time taken : %ds (%0.2fmin) \n", seconds, static_cast<float>(seconds) / 60));
  if (options.saveMode == SaveMode::AtEnd) Save(options);
}

void ConsoleTrainer::ParseOptions(int argc, char** argv, TrainingOptions& options) {
  bool understood = true;
  // The compound assignment calls ParseOption even after an earlier argument has failed, so later
  // options still apply. Index 0 holds the program's name.
  for (int i = 1; i < argc; ++i) understood &= ParseOption(argv[i], options);
  if (!understood) PrintUsage();
}

TrainingOptions ConsoleTrainer::SetUp(size_t epochs, size_t batchSize) {
  // These are defaults that only an option on the command line replaces, so the learning rate
  // otherwise stays the optimizer's own.
  TrainingOptions options = {.learningRate = trainer_->Optimizer().GetLearningRate(),
                             .epochs = epochs,
                             .batchSize = std::max<size_t>(batchSize, 1)};
  if (argv_) ParseOptions(argc_, argv_, options);
  trainer_->Optimizer().SetLearningRate(options.learningRate);
  // Has to come before PrintSettings and the return, because both the printed text and the later
  // saves go by this mode.
  if (options.outputFile.empty()) options.saveMode = SaveMode::Never;
  PrintSettings(options);
  // A failed load is reported but does not stop the run.
  if (!options.inputFile.empty() && !LoadLearnedParams(*trainer_->Network(), options.inputFile)) {
    Print("Failed loading network's parameters \n\n");
  }
  return options;
}

// The shuffled copy carries no labels, since the shuffle is given only the inputs and targets and
// the labels would no longer match them.
void ConsoleTrainer::RunEpochs(const DataSet& training, const TrainingOptions& options) {
  // Each epoch shuffles the order of the last; the tests keep the order that the labels have.
  DataSet samples = {training.inputs, training.targets, {}};
  // An epoch has to beat this, so one without a single correct answer does not count as an
  // improvement.
  float bestAccuracy = 0;
  for (size_t epoch = 0; epoch < options.epochs; ++epoch) {
    Print(Format("Epoch %3zu : %s", epoch + 1, options.showBatch ? "\n" : "["));
    if (sampleOrder_ == SampleOrder::Shuffle) ShuffleSamples(samples.inputs, samples.targets);
    const Stopwatch watch;
    RunBatches(samples, options);
    Print(Format("%s%0.3fs\n", options.showBatch ? "\nTime taken : " : "] ", Seconds(watch)));

    const float accuracy = TestEpoch(training, options);
    if (options.saveMode == SaveMode::EveryEpoch ||
        (options.saveMode == SaveMode::OnImprovement && accuracy > bestAccuracy)) {
      Save(options);
      bestAccuracy = accuracy;
    }
  }
}

// The percentage stands last on the console, so it is erased before the bar or the costs grow and
// is printed again after them. Its length is carried along because it varies: "<9%>" has 4
// characters, "<10%>" has 5.
void ConsoleTrainer::RunBatches(const DataSet& samples, const TrainingOptions& options) {
  const size_t batches = BatchCount(samples.inputs.size(), options.batchSize);
  size_t percentLength = 0;
  for (size_t batch = 0; batch < batches; ++batch) {
    trainer_->AllocateTrainingBuffers(options.batchSize);
    trainer_->FillBatch(samples.inputs, samples.targets, batch,
                        sampleOrder_ == SampleOrder::RandomPick);
    const float cost = trainer_->TrainPreparedBatch();
    ErasePrintedChars(percentLength);
    if (options.showBatch) {
      PrintBatchCost(cost, batch + 1, batches);
    } else {
      PrintProgressBar(batch, batch + 1, batches);
    }
    percentLength = PrintProgressPercent(batch + 1, batches);
  }
  // Takes away the last percentage, so that the closing text of RunEpochs directly follows the bar
  // or the costs.
  ErasePrintedChars(percentLength);
}

// The validation accuracy is returned when there is validation data, and the training accuracy
// otherwise. Without validation data, validateOnly has no effect.
float ConsoleTrainer::TestEpoch(const DataSet& training, const TrainingOptions& options) {
  if (validation_.inputs.empty()) return Test("Training", training);
  if (!options.validateOnly) Test("Training", training);
  return Test("Validation", validation_);
}

float ConsoleTrainer::Test(const char* title, const DataSet& data) {
  const Stopwatch watch;
  float cost = 0;
  const size_t correct = trainer_->Evaluate(data.inputs, data.labels, data.targets, &cost);
  const size_t count = data.inputs.size();
  // An empty set scores 0, which avoids a division by zero.
  const float accuracy = count > 0 ? static_cast<float>(correct) / static_cast<float>(count) : 0;
  Print(Format("%s accuracy = %0.2f%% (%zu/%zu), cost = %0.4f, %0.3fs \n", title, accuracy * 100,
               correct, count, cost, Seconds(watch)));
  return accuracy;
}

void ConsoleTrainer::Save(const TrainingOptions& options) const {
  // A failed save is only reported, so training goes on after it.
  if (!SaveLearnedParams(*trainer_->Network(), options.outputFile)) {
    Print("Failed saving network's parameters \n");
  }
}

}  // namespace Torv::NN::Training
