/*
 * Feeds hand-laid and written model bytes to three pairs of readers and writers, and checks the
 * resulting layers, engine settings, messages and bytes. Read and Written go through one file
 * named model and the fixture's one engine, so the steps of a test build on each other: a first
 * write creates the default network, and _write_model_file then stores that network until Network
 * is reset.
 */
#include "engine/model/model_file.h"

#include <climits>

#include "nn/neural_network.h"
#include "platform/files.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_bytes.h"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class ModelFile : public EngineTest {
 protected:
  using Operation = Status (*)(Engine&, FILE*);

  ModelFile() { engine.MicroMode = false; }

  Status Read(const std::string& bytes, Operation read = _read_model_file) {
    WriteBytes("model", bytes);
    return read(engine, platform::OpenFile("model", "rb").get());
  }

  // The temporary file handle ends with the EXPECT_EQ statement, so buffered bytes have reached
  // the file before ReadBytes looks at it.
  std::string Written(Operation write = _write_model_file) {
    EXPECT_EQ(write(engine, platform::OpenFile("model", "wb").get()), Status::Ok);
    return ReadBytes("model");
  }

  Triples Layers() const {
    Triples triples;
    for (const auto& layer : engine.Network->Layers()) {
      triples.push_back({static_cast<int>(layer->type), static_cast<int>(layer->inputCount),
                         static_cast<int>(layer->outputCount)});
    }
    return triples;
  }

  static std::string DefaultList(int n) {
    return TripleBytes(
        {{1, n, 2 * n}, {1001, 0, 0}, {1, 2 * n, 2 * n}, {1001, 0, 0}, {1, 2 * n, n}});
  }
};

TEST_F(ModelFile, AHandLaidFileIsReadUpToItsParameterBlock) {
  const Triples stored = {{1, 48, 9}, {1004, 5, 5}, {1, 8, 8}, {2004, 9, 48}, {1006, 0, 0}};
  ASSERT_EQ(Read(ModelHeader(48, "A\xE9") + TripleBytes(stored) + "QKTF\x04 and so on"),
            Status::Ok);
  // Five entries give four layers. The entry 1, 8, 8 does not fit the 9 outputs before it and is
  // left out, 2004 becomes a layer of type 1, and activations take the width of the layer before
  // them instead of their stored 5, 5 or 0, 0.
  EXPECT_EQ(Layers(), (Triples{{1, 48, 9}, {1004, 9, 9}, {1, 9, 48}, {1006, 48, 48}}));
  EXPECT_EQ(std::tie(engine.PlateWidth, engine.MinPlateWidth, engine.MaxPlateWidth,
                     engine.Iterations, engine.MaxErrorRate, engine.DataType),
            std::make_tuple(48, 48, 49, 77, 0.25f, "A\xE9"));
  // The messages show the entries as stored, not as built. DataType keeps the raw byte E9, while
  // the message shows it sign-extended to U+FFE9, in UTF-8 EF BF A9.
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Read Net Version: 0x0000\n", "Read Net Created Time: 1700000000\n",
                          "Read Type Name: A\xEF\xBF\xA9\n", "Read Plate Width: 48\n",
                          "Net params: 0 --> 1, 48, 9", "Net params: 1 --> 1004, 5, 5",
                          "Net params: 2 --> 1, 8, 8", "Net params: 3 --> 2004, 9, 48",
                          "Net params: 4 --> 1006, 0, 0"));
}

TEST_F(ModelFile, MalformedFilesBuildNoNetwork) {
  const std::string header = ModelHeader(INT_MAX);
  EXPECT_EQ(Read("QKTF"), Status::BadInput);
  // The cuts fall into the fields: time at bytes 5 to 12, type name up to 1036, then plate width,
  // iterations and error rate with four bytes each. At 1049 the header is complete but no layer
  // follows.
  for (const size_t size : {0, 3, 12, 1036, 1040, 1048, 1049}) {
    EXPECT_EQ(Read(header.substr(0, size)), Status::FileError) << size;
  }
  EXPECT_EQ(Read("X" + header.substr(1) + DefaultList(4)), Status::FileError);
  // An activation is as wide as the layer before it, so this short list asks for 39 activations of
  // 16,777,216 values each.
  Triples manyWideLayers(40, {1001, 0, 0});
  manyWideLayers[0] = {1, 1, 1 << 24};
  for (const Triples& list : std::vector<Triples>{{{1, 4, 4}},
                                                  {{1001, 4, 4}, {1, 4, 4}},
                                                  {{1, 4, 4}, {1, 4, 0}},
                                                  {{1, -4, -4}, {1001, 0, 0}},
                                                  {{1, 8192, 8192}, {1001, 0, 0}},
                                                  {{1, INT_MAX, INT_MAX}, {1001, 0, 0}},
                                                  manyWideLayers}) {
    EXPECT_EQ(Read(header + TripleBytes(list)), Status::FileError) << testing::PrintToString(list);
  }
  EXPECT_FALSE(engine.Network);
  // The upper limit is normally the plate width plus one, 49 for 48; at INT_MAX it stays there
  // instead of overflowing.
  EXPECT_EQ(engine.MaxPlateWidth, INT_MAX);
}

TEST_F(ModelFile, TheWriterLaysOutTheDefaultNetworkAndThenTheNetworkAsItStands) {
  engine.PlateWidth = 48;
  engine.Iterations = 77;
  engine.MaxErrorRate = 0.25f;
  engine.DataType = std::string(1500, 'x');
  // The creation time changes from run to run, so it is overwritten with the one ModelHeader uses.
  // The type name field has 1024 bytes, which leaves 1023 characters and a terminator.
  EXPECT_EQ(Written().replace(5, 8, Bytes(int64_t{1700000000})),
            ModelHeader(48, std::string(1023, 'x')) + DefaultList(48));
  // The first write left a network behind, so the second entry now carries its real width, 96,
  // where the default list has zeros.
  EXPECT_EQ(Written().substr(kHeaderBytes + 12, 12), Bytes(1001, 96, 96));
}

TEST_F(ModelFile, TheDefaultNetworkFollowsTheSettings) {
  EXPECT_EQ(_write_model_file(engine, platform::OpenFile("model", "wb").get()), Status::BadInput);
  EXPECT_FALSE(engine.Network);

  engine.PlateWidth = 80;
  EXPECT_EQ(Written().substr(kHeaderBytes), DefaultList(60));

  engine.Network.reset();
  engine.MicroMode = engine.ExtraHiddenLayer = true;
  const std::string micro = Written();
  // Micro mode pads the header with zeros to 1 MiB and puts the layer list there, seven entries of
  // 12 bytes with the extra hidden layer. The stored plate width is 60 although the setting is
  // still 80.
  EXPECT_EQ(micro.size(), kMebibyte + 7 * 12);
  EXPECT_EQ(micro.substr(1037, 4), Bytes(60));
  EXPECT_EQ(micro.find_first_not_of('\0', kHeaderBytes), kMebibyte);
  EXPECT_EQ(Read(micro), Status::Ok);
  EXPECT_EQ(Layers().size(), 7u);
}

TEST_F(ModelFile, EveryWriterNoticesAWriteThatFails) {
  engine.PlateWidth = 4;
  engine.MicroMode = true;
  for (const Operation write :
       {_write_model_file, _write_model_file_old, _write_legacy_model_file}) {
    const size_t size = Written(write).size();
    for (const size_t room : {size_t{100}, size / 2, size - 1}) {
      const platform::File file = platform::OpenFile("model", "wb");
      // Without a buffer each write meets the limit at once; otherwise a short write could go
      // unnoticed until the file is closed.
      std::setvbuf(file.get(), nullptr, _IONBF, 0);
      const FileSizeLimit limit(room);
      EXPECT_EQ(write(engine, file.get()), Status::FileError) << room << " of " << size;
    }
  }
}

TEST_F(ModelFile, TheOlderLayoutKnowsNoMicroModeAndTwoActivations) {
  engine.MicroMode = true;
  ASSERT_EQ(Read(ModelHeader(70) + TripleBytes({{1, 3, 4}, {1000, 0, 0}, {1002, 4, 2}}),
                 _read_model_file_old),
            Status::Ok);
  // Here 1002 is no activation, so its entry becomes a layer of type 1 from 4 to 2.
  EXPECT_EQ(Layers(), (Triples{{1, 3, 4}, {1000, 4, 4}, {1, 4, 2}}));
  EXPECT_THAT(TakeMessages(), IsEmpty());
  // The older writer lays out the default list for plate width 70, not the three layers just read,
  // and adds no padding for micro mode.
  EXPECT_EQ(Written(_write_model_file_old).substr(1037), Bytes(70, 77, 0.25f) + DefaultList(70));
}

TEST_F(ModelFile, TheLegacyLayoutIsWrittenReadAndChecked) {
  const std::string bytes = Written(_write_legacy_model_file);
  EXPECT_EQ(bytes.substr(0, 1024), Padded("MODEL_START", 1024));
  EXPECT_EQ(bytes.substr(3072, 1024), Padded("mbeus", 1024));
  EXPECT_EQ(bytes.substr(4104, 16), Bytes(10000, 1024, 0.01f, 0.0f));
  EXPECT_EQ(bytes.substr(kMebibyte), DefaultList(60));

  // Without this reset the five layers could be those left by the writer.
  engine.Network.reset();
  ASSERT_EQ(Read(bytes, _read_legacy_model_file), Status::Ok);
  EXPECT_EQ(Layers().size(), 5u);
  EXPECT_THAT(TakeMessages().front(), StartsWith("Made by dll Version 2."));

  // Each cut ends the file at or inside the field that its message names, with everything before
  // it intact; the two replacements spoil the content of a field and keep the length.
  const std::pair<std::string, const char*> faults[] = {
      {bytes.substr(0, 1023), "File is corrupted and unreadable"},
      {std::string(bytes).replace(1030, 1, "?"), "The notice of the model file is not valid"},
      {bytes.substr(0, 2048), "Could not read version"},
      {bytes.substr(0, 3072), "Could not read the model type"},
      {std::string(bytes).replace(3072, 5, "macro"), "Model type is not correct"},
      {bytes.substr(0, 4096), "Could not read the training time"},
      {bytes.substr(0, 4104), "Could not read the iterations"},
      {bytes.substr(0, 4108), "Could not read the batch size"},
      {bytes.substr(0, 4112), "Could not read the learning rate"},
      {bytes.substr(0, 4116), "Could not read the momentum"}};
  for (const auto& [damaged, message] : faults) {
    EXPECT_EQ(Read(damaged, _read_legacy_model_file), Status::FileError);
    EXPECT_EQ(TakeMessages().back(), message);
  }
}

}  // namespace
}  // namespace kro
