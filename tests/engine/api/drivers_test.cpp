// The methods and the narrow twins that no export reaches.

#include "engine/api/drivers.h"

#include <opencv2/ml.hpp>

#include "engine/counting/count_worker.h"
#include "engine/counting/learned/predictors.h"
#include "nn/network_training.h"
#include "tests/support/counted.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_bytes.h"
#include "tests/support/training_lists.h"

namespace kro {
namespace {

using namespace support;
using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::SizeIs;

class Drivers : public EngineTest {
 protected:
  // The method is chosen through the engine, so it stays set for whatever the test calls
  // afterwards.
  int Train(Method kind) {
    engine.NetworkKind = kind;
    return _train(engine, L"list", L"model", L"model");
  }

  Counted CountWithEngine(const cv::Mat& picture, int pitch = -1) {
    // Gives _count_sheets the shape of an exported function, which is what Count expects: the
    // engine is bound in front, and the parameters arrive as a pointer but are passed on by
    // reference or value.
    const auto count = [&](auto input, auto sheets, auto params, auto... rest) {
      return _count_sheets(engine, input, sheets, *params, rest...);
    };
    return Count(count, picture, Whole(picture, pitch));
  }

  // Returns the parameters by value, so that a test can hold them and compare them with those
  // after a training. The first layer has to be a trainable one, as the cast is not checked.
  Torv::AlignedFloatVector FirstLayer() const {
    return static_cast<Torv::NN::ITrainableLayer&>(*engine.Network->GetLayer(0)).GetParameters();
  }

  const tools::Stack stack = tools::MakeStack({.sheets = 45, .pitch = 16, .gapWidth = 0.2});
};

TEST_F(Drivers, AnEstimationLeavesAMicroModelsLimitsAsItFoundThem) {
  WriteBytes("model", PassThroughModel(60, true));
  ASSERT_EQ(_init_engine(engine, L"model", L"model"), 0);
  engine.NetworkKind = Method::Estimation;
  // Sets the limits to 33 and 34, which none of the pitches tried below would produce, so a limit
  // left behind by an estimation would show.
  engine.SetPitch(33);
  // Given, estimated, enlarged, and failed on the enlarged picture.
  for (const int pitch : {16, -1, 3, 1}) {
    EXPECT_EQ(CountWithEngine(stack.picture, pitch).result < 0, pitch == 1);
    EXPECT_EQ(std::pair(engine.MinPlateWidth, engine.MaxPlateWidth), std::pair(33, 34)) << pitch;
  }
}

TEST_F(Drivers, AnEnlargedEstimateOutOfRangeGivesWayToFiveAndSix) {
  engine.NetworkKind = Method::Estimation;
  const cv::Mat narrow = tools::MakeStack({.sheets = 20, .pitch = 12}).picture;
  // Two records a column prove that the enlarged pass ran, without which the limits checked next
  // would say nothing about it.
  EXPECT_EQ(std::ssize(CountWithEngine(narrow).graph), 2 * narrow.cols);
  EXPECT_EQ(std::pair(engine.MinPlateWidth, engine.MaxPlateWidth), std::pair(5, 6));
}

TEST_F(Drivers, ClusterKernelsAreTrainedSavedLoadedAndCountedWith) {
  WriteList("list", 16, "Iterations:3\nMaxErrorRate:0\n", 3);
  ASSERT_EQ(Train(Method::Cluster), 0);
  EXPECT_THAT(TakeMessages(),
              IsSupersetOf({"\tConfigPath:model\n", "[2]Training extracted features:\n",
                            "[3]Saving trained model:\n"}));
  EXPECT_THAT(ReadBytes("model"), SizeIs(5'000'008 + 4 * 10 * 34));
  ASSERT_EQ(_init_engine(engine, L"model", L"model"), 0);
  EXPECT_TRUE(FindsTheSheets(CountWithEngine(stack.picture), stack));

  // Clears what the wide form left behind. With no kernels in the engine and another method
  // selected, the second count can succeed only if the narrow entries train, save and load by
  // themselves. Without a callback the progress goes to the standard output, and the log must stay
  // as it was.
  engine.Clusters = {};
  engine.NetworkKind = Method::FullyConnected;
  engine.MessageCallback = nullptr;
  const std::string log = LogText();
  EXPECT_THAT(Printed([&] { EXPECT_EQ(_train_cluster_entry(engine, "list", "narrow"), 0); }),
              HasSubstr("[3/3]Extracting features for files list2.png and list2_gaps.png\n"));
  EXPECT_EQ(LogText(), log);
  ASSERT_EQ(_init_cluster_entry(engine, "narrow"), 0);
  EXPECT_TRUE(FindsTheSheets(CountWithEngine(stack.picture), stack));
}

TEST_F(Drivers, AClusterTrainingThatFailsSaysSoAndLeavesTheFile) {
  WriteBytes("model", "good");
  // Stays in force for the whole test but matters in the third training, which gets far enough to
  // send "[2]" and then ends after iteration 1.
  const OnMessage stop("[2]", [&] { _stop_train(engine); });
  // This test has written no list yet, so there is nothing to train on.
  EXPECT_EQ(Train(Method::Cluster), -1);
  WriteList("list", 16, "", 1, 8);
  EXPECT_EQ(Train(Method::Cluster), -1);
  EXPECT_EQ(TakeMessages().back(), "Error training data is too few\n");
  EXPECT_EQ(ReadBytes("model"), "good");

  WriteList("list", 16, "");
  // The last path is the one saved to. Its folder does not exist, so the training itself finishes
  // and the saving fails.
  EXPECT_EQ(_train(engine, L"list", L"", L"no/folder"), -1);
  EXPECT_THAT(TakeMessages(), IsSupersetOf({"Training DONE after iteration: 1",
                                            "Can not save model file: no/folder\n"}));
  // A stopped and failed training must still clear the handshake, or the next one would find the
  // engine busy or already told to stop.
  EXPECT_TRUE(engine.Handshake.TrainingIdle && !engine.Handshake.StopRequest);
  EXPECT_EQ(_init_engine(engine, L"model", L"model"), -1);
  EXPECT_EQ(TakeMessages().back(), "Load trained data failed\n");
}

TEST_F(Drivers, TheConvolutionalTrainerRunsTenEpochsOnThePairsThatFit) {
  const std::string wider = tools::SavePair(stack, "wider");
  // The list holds two pairs of 241 columns, then a picture of 721 beside gaps of 241, then a
  // matching pair of 721. Messages name the third and the fourth.
  WriteList("list", 12, "wider.png,list0_gaps.png\n" + wider, 2);
  const std::string printed = Printed([&] { EXPECT_EQ(Train(Method::Convolutional), 0); });
  EXPECT_THAT(printed, ContainsRegex("(Cost\\[[0-9]+\\] [0-9]+\\.[0-9]{4}\n){10}$"));
  EXPECT_THAT(Beginning(TakeMessages(), "Pair"), ElementsAre(HasSubstr(" 3 "), HasSubstr(" 4 ")));
  const std::string inputs = ReadBytes("CnvTrainInput.csv");
  // Three curves are written, of 241, 241 and 721 values, at nine bytes a value and one line end
  // each. The pair of unequal widths is left out, while the wide one is written despite its
  // message.
  EXPECT_THAT(inputs, SizeIs((241 + 241 + 721) * 9 + 3));
  // Each of the three target lines is ten values shorter than its input line.
  EXPECT_THAT(ReadBytes("CnvTrainTarget.csv"), SizeIs(inputs.size() - 3 * 10 * 9));
  EXPECT_FALSE(engine.Network);

  // Emptied first, so that equal contents afterwards prove the narrow form wrote the file again.
  // It does so without training, hence no cost is printed.
  WriteBytes("CnvTrainInput.csv", "");
  EXPECT_THAT(Printed([&] { EXPECT_EQ(_train_a(engine, "list", "", ""), 0); }),
              Not(HasSubstr("Cost")));
  EXPECT_EQ(ReadBytes("CnvTrainInput.csv"), inputs);

  // A plate width one beyond the 721 columns, a hugely negative one, a pair without a gaps file,
  // and an empty list.
  for (const std::string& list : {wider + "PlateWidth:722", wider + "PlateWidth:-2000000000",
                                  std::string("wider.png,list0.png"), std::string()}) {
    WriteBytes("list", list);
    EXPECT_EQ(Train(Method::Convolutional), -1) << list;
  }
  EXPECT_EQ(Train(Method::Perceptron), -1);
  EXPECT_EQ(Train(Method::Estimation), -1);
}

// It learns to give each window back.
cv::Ptr<cv::ml::ANN_MLP> EchoPerceptron() {
  cv::Mat1f windows(400, 87);
  // The fixed seed gives the same windows on every run. They serve as both samples and responses,
  // with 87 inputs joined directly to 87 outputs.
  cv::RNG(1).fill(windows, cv::RNG::UNIFORM, 0, 1);
  cv::Ptr<cv::ml::ANN_MLP> perceptron = cv::ml::ANN_MLP::create();
  perceptron->setLayerSizes(std::vector{87, 87});
  perceptron->setActivationFunction(cv::ml::ANN_MLP::SIGMOID_SYM);
  perceptron->setTermCriteria({cv::TermCriteria::COUNT, 60, 0});
  perceptron->train(windows, cv::ml::ROW_SAMPLE, windows);
  return perceptron;
}

TEST_F(Drivers, APerceptronIsLoadedAndPredicts) {
  engine.NetworkKind = Method::Perceptron;
  EXPECT_EQ(_init_engine(engine, L"missing", L"missing"), 0);  // The wide form loads none.
  EXPECT_EQ(CountWithEngine(stack.picture).result, -1);
  // Well-formed YAML that holds no perceptron, so opening and parsing it succeed and the refusal
  // has to come from its contents.
  WriteBytes("junk.yml", "%YAML:1.0\n---\nanswer: 42\n");
  for (const char* path : {"missing.yml", "junk.yml"}) {
    EXPECT_THAT(Printed([&] { EXPECT_EQ(_init_engine_a(engine, "", path), -1); }),
                HasSubstr("Load trained  FC CV data failed\n"));
  }

  const auto perceptron = EchoPerceptron();
  perceptron->save("saved.yml");
  {
    // save() wraps the model in a named node, while write() puts its fields at the top level. The
    // loader has to accept both layouts.
    cv::FileStorage storage("written.yml", cv::FileStorage::WRITE);
    perceptron->write(storage);
  }
  for (const char* path : {"saved.yml", "written.yml"}) {
    // Without this the second file could fail to load and the count would still succeed with the
    // perceptron of the first.
    engine.Mlp.reset();
    ASSERT_EQ(_init_engine_a(engine, "", path), 0) << path;
    EXPECT_TRUE(FindsTheSheets(CountWithEngine(stack.picture), stack));
  }
  // One column short of the 87 that the perceptron takes.
  EXPECT_EQ(CountWithEngine(stack.picture.colRange(0, 86)).result, -1);

  Curve out;
  ASSERT_EQ(_predict_mlp(engine, Curve(100, 0.7f), out), Status::Ok);
  EXPECT_NEAR(out[98], 0.7, 0.05);
  // The last column gets no prediction and stays 0; at() also fails the test if the curve came
  // back shorter than 100.
  EXPECT_EQ(out.at(99), 0);
  engine.MinPlateWidth = 5;
  // The curve of 20 values is shorter than the window of 87, yet the resampled form fills every
  // one of them.
  ASSERT_EQ(_predict_mlp_resampled(engine, Curve(20, 0.7f), out), Status::Ok);
  EXPECT_THAT(out, testing::AllOf(SizeIs(20), testing::Each(testing::FloatNear(0.7f, 0.05f))));
}

TEST_F(Drivers, TheNarrowTrainerContinuesTheEnginesCurrentNetwork) {
  WriteBytes("first", PassThroughModel(8));
  WriteBytes("second", PassThroughModel(16));
  ASSERT_EQ(_init_engine(engine, L"first", L"first"), 0);
  // Replaces the network of "first" by that of "second", so the training below has to start from
  // the latter and leave the file "first" alone.
  ASSERT_EQ(_init_fc_entry(engine, "second"), 0);
  const Torv::AlignedFloatVector loaded = FirstLayer();
  engine.DebugMode = engine.PrintModelInfo = true;
  WriteList("list", 16, "Iterations:2\nMaxErrorRate:0\n");
  ASSERT_EQ(_train_fc_entry(engine, "list", "third"), 0);
  EXPECT_THAT(TakeMessages(),
              IsSupersetOf({"Read data from data_list_path:\n", "Start extract features:\n",
                            "Save training data:\n", "Creating network:\n", "Model Path: third\n",
                            "Start train:\n", "Saved output model ==> third\n"}));
  EXPECT_THAT(FileNames(), Contains("FCTrainTarget.csv"));
  EXPECT_EQ(ReadBytes("first"), PassThroughModel(8));

  const Torv::AlignedFloatVector trained = FirstLayer();
  EXPECT_NE(trained, loaded);
  ASSERT_EQ(_init_fc_entry(engine, "third"), 0);
  // Loading the file gives back exactly what the engine held after training, so the saved and the
  // current network agree.
  EXPECT_EQ(FirstLayer(), trained);
}

TEST_F(Drivers, ANarrowTrainingThatDivergesOrIsStoppedChangesNothing) {
  // The square of 1e30 is far beyond the largest float, about 3.4e38, which makes the training
  // diverge.
  const std::string model = PassThroughModel(16, false, 1e30f);
  WriteBytes("model", model);
  engine.MicroMode = false;
  ASSERT_EQ(_init_fc_entry(engine, "model"), 0);
  const Torv::AlignedFloatVector loaded = FirstLayer();
  WriteList("list", 16, "");
  EXPECT_EQ(_train_fc_entry(engine, "list", "model"), -1);
  // Set up after the first training, which has to fail by diverging. The second is stopped at its
  // start and counts as a success, though it changes neither the network nor the file.
  const OnMessage stop("Start train", [&] { _stop_train(engine); });
  EXPECT_EQ(_train_fc_entry(engine, "list", "model"), 0);
  EXPECT_EQ(FirstLayer(), loaded);
  EXPECT_EQ(ReadBytes("model"), model);
}

}  // namespace
}  // namespace kro
