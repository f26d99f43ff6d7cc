/*
 * Runs the console trainer with command lines and compares what it prints. The fixture keeps
 * network, samples and held-out data as members, and Run hands them to a new ConsoleTrainer each
 * time, so a network trained in one run goes on into the next. Most runs use a learning rate of 0,
 * which leaves the parameters alone and makes the output repeatable.
 */
#include <filesystem>
#include <regex>
#include <utility>

#include <gmock/gmock.h>

#include "nn/console/trainer.h"
#include "nn/tensor.h"
#include "tests/nn/networks.h"
#include "tests/support/scratch.h"

namespace Torv::NN::Training {
namespace {

using testing::HasSubstr;
using testing::Not;

// Trains on four points that no line separates, by default for two epochs in batches of two.
class Console : public testing::Test {
 protected:
  // What the run prints, with T for every time.
  std::string Run(std::vector<std::string> arguments, size_t batchSize = 2) {
    // The first slot stands for the program name. The other pointers lead into arguments, which is
    // a copy and outlives the run.
    std::vector<char*> argv = {nullptr};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ConsoleTrainer console(TrainerOf(network_, 0.1f), static_cast<int>(argv.size()), argv.data());
    // Every held-out sample has label 0, so with the default network {1, 0} is right and {0, 1} is
    // wrong.
    const std::vector<size_t> heldOutLabels(heldOut_.size(), 0);
    const Samples heldOutTargets = OneHotVectors(heldOutLabels, 2);
    console.SetValidationData(heldOut_, heldOutTargets, heldOutLabels);
    console.SetTestData(heldOut_, heldOutTargets, heldOutLabels);
    const std::string printed = support::Printed(
        [&] { console.Run(2, batchSize, inputs_, OneHotVectors(labels_, 2), labels_); });
    return std::regex_replace(printed, std::regex(R"(\d[\d.]*(s|min)\b)"), "T");
  }

  // Outputs its inputs, and so has half of the samples right.
  std::shared_ptr<NeuralNetwork> network_ = Chain({DenseWith(2, 2, {1, 0, 0, 1, 0, 0})});
  // The outputs equal the inputs, so the first two samples are right (the tie at {0, 0} goes to
  // index 0) and the last two wrong. The squared errors 1, 0, 2 and 4 add up to 7; halved and
  // averaged over 4 samples and 2 outputs that is the cost 0.4375.
  Samples inputs_ = {{0, 0}, {0, 1}, {1, 0}, {1, 2}};
  std::vector<size_t> labels_ = {0, 1, 1, 0};
  Samples heldOut_;
};

// The loop count is taken before the text grows, so there is one backspace, blank, backspace for
// each original character.
std::string Erased(std::string text) {
  for (size_t count = text.size(); count > 0; --count) text += "\b \b";
  return text;
}

TEST_F(Console, PrintsSettingsProgressAndAccuracies) {
  heldOut_ = {{1, 0}};
  const std::string half = " accuracy = 50.00% (2/4), cost = 0.4375, T \n";
  const std::string all = " accuracy = 100.00% (1/1), cost = 0.0000, T \n";
  const std::string bar(25, '=');
  // Four samples in batches of two make two steps, each adding half of the 50 bar characters. A
  // missing input file is reported, and the run goes on with the network as it is.
  EXPECT_EQ(Run({"-lr:0", "/ec:1", "-fin:missing", "-fout:out"}),
            "Learning rate: 0.0000, Epochs: 1, Batch Size: 2 \n"
            "Network input file: missing \nNetwork output file: out \n\n"
            "Failed loading network's parameters \n\n"
            "Before training:" +
                half + "\nEpoch   1 : [" + bar + Erased("<50%>") + bar + Erased("<100%>") +
                "] T\nTraining" + half + "Validation" + all + "\nTest" + all +
                "\nTotal time taken : T (T) \n");
  EXPECT_EQ(Run({"-lr:0", "-ec:1", "-bs:4", "-showBatch:1", "-runPreTrain:0", "-validateOnly:1"}),
            "Learning rate: 0.0000, Epochs: 1, Batch Size: 4 \n\nEpoch   1 : \n0.4375 " +
                Erased("<100%>") + "\nTime taken : T\nValidation" + all + "\nTest" + all +
                "\nTotal time taken : T (T) \n");
}

TEST_F(Console, WrongArgumentsAreAnsweredWithTheUsageAndIgnored) {
  // The wrong argument comes first and -lr:0 after it, so ending in the usual output shows that
  // the later argument still counts.
  const std::string usual = Run({"-lr:0"});
  for (const char* wrong : {"", "-", "ec:5", "-bs:", "-bs:x", "-bs:-1", "-lr:x", "-showBatch:2",
                            "-showBatch:11", "-sm:0", "-sm:4", "-fin:", "-other"}) {
    const std::string printed = Run({wrong, "-lr:0"});
    EXPECT_THAT(printed, testing::StartsWith("Failed parsing some of the parameters \n\n"))
        << wrong;
    EXPECT_THAT(printed, testing::EndsWith("3 - at the end of training. \n\n" + usual)) << wrong;
  }
}

TEST_F(Console, EachSaveModeSavesWhenItShouldAndSaysWhenItCannot) {
  const std::regex failure("Failed saving network's parameters \n");
  // The folder missing does not exist, so each attempt to save prints one failure and can be
  // counted. Over two equal epochs mode 1 tries once, as the second brings no improvement, mode 2
  // after each epoch, and mode 3 once at the end.
  for (const auto& [mode, saves] : {std::pair("-sm:1", 1), {"-sm:2", 2}, {"-sm:3", 1}}) {
    const std::string printed = Run({"-lr:0", "-fout:missing/out", mode});
    EXPECT_EQ(std::distance(std::sregex_iterator(printed.begin(), printed.end(), failure), {}),
              saves);
    EXPECT_THAT(Run({"-lr:0", mode}), Not(HasSubstr("Failed")));
  }
  heldOut_ = {{0, 1}};  // never right, so there is no improvement
  Run({"-lr:0", "-fout:out"});
  EXPECT_FALSE(std::filesystem::exists("out"));
}

TEST_F(Console, LearnsSavesAndLoads) {
  network_ = TanhNetwork({2, 8, 2});
  Run({"-ec:300", "-fout:learned", "-sm:3"});
  // A new network replaces the trained one, so the perfect accuracy before training must come from
  // the loaded file.
  network_ = TanhNetwork({2, 8, 2});
  EXPECT_THAT(Run({"-ec:0", "-fin:learned"}),
              HasSubstr("Before training: accuracy = 100.00% (4/4), cost = 0.0000"));
}

TEST_F(Console, SurvivesABatchSizeOfZeroNoSamplesAndNoLayers) {
  EXPECT_THAT(Run({"-lr:0"}, 0), HasSubstr("Batch Size: 1 \n"));
  EXPECT_THAT(Run({"-lr:0", "-bs:0"}), HasSubstr("Batch Size: 1 \n"));
  const auto network = std::exchange(network_, Chain({}));
  EXPECT_THAT(Run({}), HasSubstr("Training accuracy = 0.00% (0/4), cost = 0.0000"));

  network_ = network;
  // These runs keep the default learning rate of 0.1, so a single training step could show up in
  // the bits.
  const auto before = ParameterBits(*network_);
  inputs_.clear();
  labels_.clear();
  EXPECT_THAT(Run({}), HasSubstr("Training accuracy = 0.00% (0/0), cost = 0.0000"));
  EXPECT_EQ(ParameterBits(*network_), before);
}

}  // namespace
}  // namespace Torv::NN::Training
