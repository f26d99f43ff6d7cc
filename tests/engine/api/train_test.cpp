// Training through the exports alone.

#include <cmath>
#include <filesystem>

#include "tests/support/library_test.h"
#include "tests/support/model_bytes.h"
#include "tests/support/training_lists.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
using tools::MakeStack;

// An error limit of 0 keeps a good epoch from ending the training early, so all 100 run.
constexpr char kShortTraining[] = "Iterations:100\nBatchSize:64\nMaxErrorRate:0\n";

// Settings, learning rate and model stay in the engine between the trainings of one test. The
// order of the lists therefore matters, and several tests check just what one training hands to
// the next.
class Training : public LibraryTest {
 protected:
  // Clearing the messages first means that the last message read afterwards belongs to this
  // training.
  int Train(const wchar_t* model = L"model") {
    TakeMessages();
    return TrainMacroW(L"list", model, Collect);
  }

  // Stacks that no training has seen.
  void ExpectExactCounts(decltype(::CountSheetsMacro)* count, double pitch) {
    for (const int sheets : {31, 57}) {
      // The seed follows the number of sheets, so the two stacks differ but are the same on every
      // run. Multiplying by 1u avoids a narrowing conversion in the braces.
      const tools::Stack stack = MakeStack({.sheets = sheets, .pitch = pitch, .seed = 1u * sheets});
      EXPECT_TRUE(FindsTheSheets(Count(count, stack.picture, Whole(stack.picture)), stack))
          << sheets << " sheets at " << pitch;
    }
  }

  // A model of width 12 whose first epochs cost far more than 1, but less than infinity.
  static std::string Wild() { return PassThroughModel(12, false, 100); }

  // Returns the file from the mark that opens the parameter block to its end. Without a mark, find
  // gives npos, which min reduces to the file's size, so the result is empty instead of an
  // exception from substr.
  static std::string Parameters(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    return bytes.substr(std::min(bytes.find("QKTF\x04"), bytes.size()));
  }
};

TEST_F(Training, MacroModelsCountAtTheirOwnPitch) {
  for (const int pitch : {16, 72}) {
    const std::wstring model = L"model" + std::to_wstring(pitch);
    WriteList("list", pitch, kShortTraining, 3);
    ASSERT_EQ(Train(model.c_str()), 0);
    ExpectExactCounts(CountSheetsMacro, pitch);  // Not with the limits of the model before.
    // The first count used the network that training left in memory. This load replaces it with
    // the saved file, which must count just as well.
    ASSERT_EQ(InitEngineMacroW(model.c_str()), 0);
    ExpectExactCounts(CountSheetsMacro, pitch);
  }
}

TEST_F(Training, OneMicroModelCountsAtEveryPitch) {
  WriteList("fine", 14, kShortTraining, 2);
  WriteList("coarse", 28, "", 2);
  // This list names no pictures. Together with the missing one it shows that a set passes over
  // lists it cannot use and trains on the rest.
  WriteBytes("bare", "DataType:last");
  WriteBytes("set", "[TrainList]\nfine\nmissing\ncoarse\nbare\n");
  // The macro export takes a plain list and the micro export a set. Either one given the other's
  // kind fails before anything reaches the log file, which is checked because no callback is
  // passed.
  EXPECT_EQ(TrainMacroW(L"set", L"model", nullptr), -1);
  EXPECT_EQ(TrainMicroW(L"fine", L"model", nullptr), -1);
  EXPECT_THAT(LogText(), IsEmpty());

  ASSERT_EQ(TrainMicroW(L"set", L"model", Collect), 0);
  EXPECT_THAT(TakeMessages(), testing::IsSupersetOf({"File not found: missing\n",
                                                     "_extract_train_fc_data failed for bare\n"}));
  const cv::Mat picture = MakeStack({.pitch = 8}).picture;
  const Counted justTrained = Count(CountSheetsMicro, picture, Whole(picture, 8));
  ASSERT_EQ(InitEngineMicroW(L"model"), 0);
  const Counted loaded = Count(CountSheetsMicro, picture, Whole(picture));
  EXPECT_EQ(justTrained.result, loaded.result);
  // The network in memory and the one read back from the file must agree in every pixel, not just
  // in the count.
  EXPECT_TRUE(SamePixels(justTrained.picture, loaded.picture));
  // Training saw pitches 14 and 28. These lie between the two and also beyond them on both sides.
  for (const double pitch : {12.0, 17.5, 24.0, 32.0}) ExpectExactCounts(CountSheetsMicro, pitch);
}

TEST_F(Training, LogsItsWayAndLeavesTheFileItBegan) {
  // With an error limit of 5, the first of the nine epochs is good enough, so the log has exactly
  // one epoch line.
  WriteList("list", 8, "DataType:St\xC3\xA4hl\nIterations:9\nMaxErrorRate:5\n");
  std::string begun;
  // At the first epoch's message the file holds its header and layers but no parameters yet.
  const OnMessage look("[Epoch 1/", [&] { begun = ReadBytes("model"); });
  ASSERT_EQ(Train(), 0);
  EXPECT_THAT(
      TakeMessages(),
      ElementsAre(
          "Training parameters:\n", "\tFileList:list\n", "\tModelPath:model\n",
          std::string(61, '=') + "\n", "[1]Extracting features:\n",
          "[1/1]Extracting features for files list0.png and list0_gaps.png\n",
          "Create default and save new file: model done",
          MatchesRegex(R"(\[Epoch 1/9\] error_rate=[0-9]+\.[0-9]{4} % - process_time=[0-9]+ms.)"),
          MatchesRegex(" ==> Epsilon 0\\.[0-9]{6} < 5\\.000000\n ==> Completed!\n"),
          "Training DONE after iteration: 1", "Saved output model ==> model\n"));
  // After the first 13 bytes come the data type padded to 1024 bytes, then the width 8, the 9
  // iterations and the limit 5 from the list, then the layers leading from 8 values through 16 and
  // 16 back to 8.
  EXPECT_EQ(begun.substr(13),
            Padded("St\xC3\xA4hl", 1024) + Bytes(8, 9, 5.0f) +
                TripleBytes({{1, 8, 16}, {1001, 0, 0}, {1, 16, 16}, {1001, 0, 0}, {1, 16, 8}}));
  EXPECT_EQ(ReadBytes("model"), begun + Parameters("model"));
  // The mark takes 5 bytes and each of the three layers 8 more. The floats number (8+1)*16 +
  // (16+1)*16 + (16+1)*8 = 552, one extra input per layer being the bias, so the block has 5 + 24
  // + 2208 = 2237 bytes.
  EXPECT_THAT(Parameters("model"), SizeIs(5 + 3 * 8 + 4 * (9 * 16 + 17 * 16 + 17 * 8)));
}

TEST_F(Training, AContinuedModelStartsFromItsParametersAndIgnoresTheLearningRate) {
  WriteBytes("model", PassThroughModel(8));
  const std::string stored = Parameters("model");
  WriteList("list", 8, "Iterations:0\n");
  ASSERT_EQ(Train(), 0);
  // No epoch ran, so saving must give back the stored parameters bit for bit.
  EXPECT_EQ(Parameters("model"), stored);
  WriteList("list", 8, "Iterations:2\nLearningRate:0\n");
  ASSERT_EQ(Train(), 0);
  // A rate of 0 taken from the list would have left the parameters as they were.
  EXPECT_NE(Parameters("model"), stored);
}

TEST_F(Training, SnapshotsAreModelsAndOneThatFailsIsPassedOver) {
  WriteList("list", 8, "Iterations:300\nBatchSize:8\nMaxErrorRate:0\n");
  // A folder of that name stands where the snapshot of epoch 200 would be written, so only that
  // one fails.
  std::filesystem::create_directory("model200");
  ASSERT_EQ(Train(), 0);
  const Lines lines = TakeMessages();
  EXPECT_THAT(Beginning(lines, "[Snapshot]"),
              ElementsAre("[Snapshot] ==> model100 \n", "[Snapshot] ==> model300 \n"));
  EXPECT_THAT(Beginning(lines, "Snapshot failed"), ElementsAre(HasSubstr("model200")));
  EXPECT_EQ(InitEngineMacroW(L"model100"), 0);
  // The last snapshot falls on the last epoch, so it holds the same parameters as the final model.
  EXPECT_EQ(Parameters("model300"), Parameters("model"));
}

TEST_F(Training, AFailureCostsNeitherTheFileNorTheEnginesModel) {
  const std::string model = PassThroughModel(12);
  const tools::Stack stack = MakeStack({.sheets = 40, .gapWidth = 0.2});
  WriteBytes("model", model);
  WriteBytes("huge", PassThroughModel(12, false, 1e30f));
  WriteBytes("nan", PassThroughModel(12, false, NAN));
  ASSERT_EQ(InitEngineMacroW(L"model"), 0);
  // Each case gives extra settings, the model's path and a piece of the last message expected. The
  // settings follow a list of width 12, so a PlateWidth among them replaces that width.
  const struct {
    const char* settings;
    const wchar_t* path;
    const char* lastLine;
  } cases[] = {{"PlateWidth:0", L"model", "PlateWidth is 0"},
               {"BatchSize:0.5", L"model", "BatchSize is 0"},
               {"BatchSize:1048577", L"model", "BatchSize is 1048577"},
               {"Iterations:many", L"model", "many"},
               {"# \xFF", L"model", "UTF-8"},
               {"DataType:QKTF\x04", L"model", "DataType"},
               {"PlateWidth:13", L"model", "samples of 13 values"},
               {"PlateWidth:999", L"model", "No data for training"},
               {"", L"no/folder", "cannot write"},
               {"", L"", "cannot write"},
               {"", L"huge", "not finite"},
               {"Iterations:0", L"nan", "does not load"},
               {"LearningRate:1e30\nMaxErrorRate:0", L"new", "not finite"}};
  for (const auto& [settings, path, lastLine] : cases) {
    WriteList("list", 12, settings);
    EXPECT_EQ(Train(path), -1) << settings;
    EXPECT_THAT(TakeMessages().back(), HasSubstr(lastLine));
    // After each failure the engine must still count with the model loaded at the start.
    EXPECT_TRUE(
        FindsTheSheets(Count(CountSheetsMacro, stack.picture, Whole(stack.picture)), stack));
  }
  WriteBytes("list", "PlateWidth:12");
  EXPECT_EQ(Train(), -1);
  EXPECT_EQ(TakeMessages().back(), "_extract_train_fc_data failed\n");
  EXPECT_EQ(ReadBytes("model"), model);
  EXPECT_EQ(ReadBytes("huge"), PassThroughModel(12, false, 1e30f));
  // The diverged training had begun this file, but it never received parameters.
  EXPECT_THAT(Parameters("new"), IsEmpty());

  // Nor does a network without a single epoch take its place.
  WriteList("list", 30, "Iterations:0");
  EXPECT_EQ(Train(L"untrained"), 0);
  EXPECT_TRUE(FindsTheSheets(Count(CountSheetsMacro, stack.picture, Whole(stack.picture)), stack));
}

TEST_F(Training, ALastEpochThatCostsMoreThanOneHasDiverged) {
  WriteBytes("model", Wild());
  // The list's 0.3 is not used because the model already has parameters. The message therefore
  // names 0.01, the rate in force.
  WriteList("list", 12, "Iterations:1\nBatchSize:8\nLearningRate:0.3");
  EXPECT_EQ(Train(), -1);
  EXPECT_THAT(TakeMessages().back(), HasSubstr("LearningRate 0.01"));  // Not the list's.

  // An error below the limit would normally end the training as done, but a cost above 1 counts as
  // failure even under so generous a limit.
  WriteList("list", 12, "MaxErrorRate:1e9");
  EXPECT_EQ(Train(), -1);
  EXPECT_THAT(Beginning(TakeMessages(), "Training DONE"), IsEmpty());

  WriteList("list", 12, "Iterations:-1\nMaxErrorRate:0.5");
  {
    // A stop usually saves the parameters as they are. Here they still cost too much after two
    // epochs, so the training fails instead.
    const OnMessage stop("[Epoch 2/", [&] { StopTrain(); });
    EXPECT_EQ(Train(), -1);
  }
  EXPECT_EQ(ReadBytes("model"), Wild());
  // With epochs enough the same start does succeed, so it was the cost at the end that failed the
  // others, not the model they began from.
  WriteList("list", 12, "Iterations:9999\nMaxErrorRate:0.5");
  EXPECT_EQ(Train(), 0);
}

TEST_F(Training, AnEpochThatCostsMoreThanOneSavesNoSnapshot) {
  WriteList("list", 12, "LearningRate:0\nIterations:0");
  ASSERT_EQ(Train(L"first"), 0);  // Leaves a rate at which the next model stays as it is.
  WriteBytes("model", Wild());
  // This is the name of the snapshot due at epoch 100. Its old content must survive, although all
  // 100 epochs run.
  WriteBytes("model100", "good");
  WriteList("list", 12, "Iterations:100\nBatchSize:8");
  EXPECT_EQ(Train(), -1);
  EXPECT_THAT(Beginning(TakeMessages(), "[Epoch"), SizeIs(100));
  EXPECT_EQ(ReadBytes("model100"), "good");
}

TEST_F(Training, ARateThatDivergedDoesNotGovernTheNextTraining) {
  WriteList("list", 12, "Iterations:5\nMaxErrorRate:0");
  ASSERT_EQ(Train(L"good"), 0);
  WriteList("list", 12, "LearningRate:1e30");
  EXPECT_EQ(Train(), -1);
  // This list names no rate. Had 1e30 stayed in force, continuing the good model would diverge at
  // once.
  WriteList("list", 12, "Iterations:5");
  EXPECT_EQ(Train(L"good"), 0);
}

TEST_F(Training, AFileWithoutParametersIsATemplateTrainedAtTheListsRate) {
  // The layers go from 12 values to 7 and back to 12, unlike the network that a new file gets, so
  // the last check shows that the template was kept.
  const std::string layers = TripleBytes({{1, 12, 7}, {1001, 7, 7}, {1, 7, 12}});
  WriteBytes("model", ModelHeader(12) + layers);
  WriteList("list", 12, "Iterations:5\nMaxErrorRate:0\nLearningRate:1000");
  EXPECT_EQ(Train(), -1);
  // A file with layers but no parameters is not a continued model, so here the list's rate counts
  // and the message names it.
  EXPECT_THAT(TakeMessages().back(), HasSubstr("LearningRate 1000."));
  WriteList("list", 12, "LearningRate:0.01");
  EXPECT_EQ(Train(), 0);
  EXPECT_EQ(ReadBytes("model").substr(kHeaderBytes), layers + Parameters("model"));
}

TEST_F(Training, ABadBatchSizeIsForgottenWhateverIsRefusedFirst) {
  // Both settings are bad. Whichever is refused first, the next list names no batch size and must
  // not inherit the 0.
  WriteList("list", 8, "PlateWidth:0\nBatchSize:0");
  EXPECT_EQ(Train(), -1);
  WriteList("list", 8, "Iterations:1");
  EXPECT_EQ(Train(), 0);
}

TEST_F(Training, ADamagedModelIsLeftAsItIsAndAFileWithoutOneIsReplaced) {
  WriteList("list", 12, "Iterations:1");
  const std::string model = PassThroughModel(12);
  // Works on a copy and overwrites one byte, so the damage of one case does not add to that of the
  // next.
  const auto damaged = [&](size_t offset) {
    std::string bytes = model;
    bytes[offset] = 'Q';
    return bytes;
  };
  // The magic, a layer's size, the byte before the block's head, and the end.
  for (const std::string& bytes : {damaged(1), damaged(kHeaderBytes + 8),
                                   damaged(kHeaderBytes + 23), model.substr(0, model.size() - 1)}) {
    WriteBytes("model", bytes);
    EXPECT_EQ(Train(), -1);
    EXPECT_THAT(Beginning(TakeMessages(), "Training refused"), SizeIs(1));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole model files.
    EXPECT_TRUE(ReadBytes("model") == bytes);
  }
  // Neither an empty file nor stray text counts as a model worth keeping, so training overwrites
  // both.
  for (const char* bytes : {"", "no model"}) {
    WriteBytes("model", bytes);
    EXPECT_EQ(Train(), 0);
    EXPECT_EQ(InitEngineMacroW(L"model"), 0);
  }
}

TEST_F(Training, AFailedListLeavesItsSettingsButNoModel) {
  WriteList("list", 8, "Iterations:3\nMaxErrorRate:0\nBatchSize:0");
  EXPECT_EQ(Train(), -1);
  // This list has pictures but no settings. The three epochs logged below come from the refused
  // list before it.
  WriteBytes("list", "list0.png,list0_gaps.png");
  // The exception strikes at the message of the last epoch, when the network is trained but not
  // yet accepted, so the count afterwards finds no model.
  const OnMessage fail("[Epoch 3/3]", [] { throw std::runtime_error("late"); });
  EXPECT_EQ(Train(), -1);
  EXPECT_THAT(Beginning(TakeMessages(), "[Epoch"), SizeIs(3));
  const cv::Mat picture = MakeStack({.pitch = 8}).picture;
  EXPECT_EQ(Count(CountSheetsMacro, picture, Whole(picture)).result, -1);
}

TEST_F(Training, AFullDiskAtTheEndIsReportedAndLeavesTheOldModel) {
  const std::string model = PassThroughModel(60);
  WriteBytes("model", model);
  WriteList("list", 60, "Iterations:1\nBatchSize:8");
  {
    // One byte less than the old model takes, so the new one cannot be written whole. The limit
    // ends with the scope, before the results are read.
    const FileSizeLimit limit(model.size() - 1);
    EXPECT_EQ(Train(), -1);
  }
  EXPECT_THAT(TakeMessages().back(), HasSubstr("cannot save"));
  EXPECT_EQ(ReadBytes("model"), model);
}

TEST_F(Training, AKilledTrainingLeavesTheOldModel) {
  const std::string model = PassThroughModel(8);
  WriteBytes("model", model);
  WriteList("list", 8, "Iterations:-1\nBatchSize:8\nMaxErrorRate:0\n");
  // SIGKILL cannot be caught, so no destructor or handler tidies up. At epoch 150 the snapshot of
  // epoch 100 is already on disk.
  const OnMessage powerCut("[Epoch 150/", [] { std::raise(SIGKILL); });
  // The training runs and dies in a child process. Its files stay, and the parent examines them
  // below.
  EXPECT_EXIT(Train(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadBytes("model"), model);
  EXPECT_EQ(InitEngineMacroW(L"model100"), 0);
}

}  // namespace
}  // namespace support
