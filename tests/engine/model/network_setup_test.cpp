/*
 * Loads, saves and describes models through the engine, using real files in the working directory.
 * Loading sets micro mode from the file and builds network and trainer even where the file holds
 * no learned parameters. Saving must either complete or leave the earlier file as it was, which is
 * tried by limiting the file size.
 */
#include "engine/model/network_setup.h"

#include <numeric>

#include "nn/network_training.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_bytes.h"

namespace kro {
namespace {

using namespace support;

using NetworkSetup = EngineTest;

TEST_F(NetworkSetup, TheFileDecidesMicroMode) {
  const std::string macro = PassThroughModel(8);
  // Exactly 1 MiB with nothing after it does not count as micro; one byte more does, even though
  // the load then fails.
  const std::string noList = Padded(ModelHeader(60), kMebibyte);
  const struct {
    std::string bytes;
    bool micro;
    Status status;
  } cases[] = {{macro, false, Status::Ok},
               {PassThroughModel(60, true), true, Status::Ok},
               {PassThroughModel(600), false, Status::Ok},  // Above 1 MiB without any padding.
               {noList, false, Status::FileError},
               {noList + '\0', true, Status::FileError}};
  for (const auto& [bytes, micro, status] : cases) {
    WriteBytes("model", bytes);
    // Start from the opposite value, so that the expected one can only come from the load.
    engine.MicroMode = !micro;
    EXPECT_EQ(_load_net(engine, L"model", L"model"), status) << bytes.size();
    EXPECT_EQ(engine.MicroMode, micro) << bytes.size();
  }
}

TEST_F(NetworkSetup, AMissingFileIsCreatedButIsNoModel) {
  EXPECT_EQ(_load_net_a(engine, "new", "new"), Status::FileError);
  // This is 1 MiB of padded header plus five layer entries of 12 bytes, without parameters, hence
  // the FileError above.
  EXPECT_EQ(ReadBytes("new").size(), 1'048'636u);
  ASSERT_TRUE(engine.Trainer);
  EXPECT_EQ(engine.Trainer->Network(), engine.Network);
  EXPECT_FALSE(engine.NetworkLearned);
}

TEST_F(NetworkSetup, ASaveThatFailsAtAnyPointLeavesTheOldModel) {
  const std::string old = PassThroughModel(40);
  WriteBytes("model", old);
  ASSERT_EQ(_load_net(engine, L"model", L"model"), Status::Ok);
  const std::string structure = _model_structure(engine).value();
  // Steps of 97 keep the loop short; within the last 97 bytes it goes byte by byte, so a write
  // that lacks a single byte is tried too.
  for (size_t room = 0; room < old.size(); room += room + 97 < old.size() ? 97 : 1) {
    const FileSizeLimit limit(room);
    EXPECT_FALSE(_save_model(engine, structure, "model")) << room;
    // _save_net is held to failure only while not even the structure fits.
    if (room < structure.size()) {
      EXPECT_EQ(_save_net(engine, L"model"), Status::FileError) << room;
    }
  }
  EXPECT_EQ(ReadBytes("model"), old);
  EXPECT_THAT(FileNames(), testing::ElementsAre("model"));
}

TEST_F(NetworkSetup, TheModelIsDescribedLayerByLayer) {
  engine.MicroMode = false;
  engine.PlateWidth = 48;
  engine.DataType = "steel";
  ASSERT_EQ(_save_net_a(engine, "model"), Status::Ok);
  _print_model_info(engine, L"model");
  const Lines lines = TakeMessages();
  // The five entries of the default network print as three layers, each activation under the layer
  // it follows. Layers from 48 to 96, 96 to 96 and 96 to 48 show 48, 96 and 48 nodes.
  EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string()),
            "Model Path: model\nNumber of layer: 3\n"
            "Layer: 1\n\tNumber of node: 48\n\tLayer Type: Full Connected\n"
            "Activation functin: Tanh\n"
            "Layer: 2\n\tNumber of node: 96\n\tLayer Type: Full Connected\n"
            "Activation functin: Tanh\n"
            "Layer: 3\n\tNumber of node: 48\n\tLayer Type: Full Connected\n"
            "Plate Type: steel\nIterations: 10000\nBatch size: 1024\n"
            "Max error rate: 0.000500\nLearning rate: 0.010000\n");
}

}  // namespace
}  // namespace kro
