/*
 * Tests how sample windows are cut from a profile and how a cluster model is saved and loaded. The
 * fixture supplies a fresh engine and collects its messages; PlateWidth, set by a test, decides
 * the window and kernel length. Files are compared byte by byte or laid out by hand with Bytes, so
 * writer and reader are checked separately.
 */
#include <climits>
#include <numeric>

#include "tests/support/engine_test.h"
#include "training/cluster_file.h"
#include "training/cluster_trainer.h"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;

using Clusters = EngineTest;

TEST_F(Clusters, AWindowLiesWholeAroundTheMiddleOfASheet) {
  Curve profile(12);
  std::iota(profile.begin(), profile.end(), 0.0f);
  Windows windows;
  for (const int plateWidth : {2, -1, INT_MIN, INT_MAX}) {
    engine.PlateWidth = plateWidth;
    // With width 2 a window is the middle plus and minus 2. The middles are 0, 2, 6 and 10; the
    // first and last would leave the range 0 to 11 and are dropped. Windows accumulate over the
    // calls, so the other widths add none.
    _collect_cluster_windows(engine, {0, 1, 4, 9, 11}, profile, windows);
  }
  EXPECT_EQ(windows, (Windows{{0, 1, 2, 3, 4}, {4, 5, 6, 7, 8}}));
}

TEST_F(Clusters, TheFileKeepsSharesWithTheirKernelsAndEndsInTheFiller) {
  engine.PlateWidth = 1;
  // Width 1 calls for kernels of 3 values, so {9} is left out together with its share of 0.5.
  const ClusterModel model{{{9}, {1, 2, 3}, {4, 5, 6}}, {0.5f, 0.25f, 0.125f}};
  ASSERT_EQ(_save_cluster_model(engine, model, L"", L"file"), Status::Ok);
  const std::string bytes = ReadBytes("file");
  // Two counts take 8 bytes, two clusters of one share and three values take 32, and the filler
  // takes 5,000,000.
  ASSERT_EQ(bytes.size(), 5'000'008u + 4 * 2 * 4);
  EXPECT_EQ(bytes.substr(0, 40), Bytes(2, 3, 0.25f, 0.125f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f));
  EXPECT_EQ(bytes.substr(40, 32), Bytes(0, 0, 2, 4, 8, 14, 20, 28));
  EXPECT_EQ(bytes.substr(40 + 4 * 26'755, 8), Bytes(429'492'664, -429'468'688));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), Bytes(336'386'013));

  ASSERT_EQ(_load_cluster_model(engine, L"", L"file", engine.Clusters), Status::Ok);
  EXPECT_EQ(engine.Clusters.kernels, (Windows{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_THAT(engine.Clusters.shares, ElementsAre(0.25f, 0.125f));
  // The save above is covered too, so a successful save sends no message.
  EXPECT_THAT(TakeMessages(), ElementsAre("Kernel size: 3", "Number of clusters: 2",
                                          "Read cluster 0 succeed", "Read cluster 1 succeed"));

  // Neither a refused model nor a full disk costs the file.
  EXPECT_EQ(_save_cluster_model_a(engine, model, "", "file"), Status::FileError);
  EXPECT_EQ(_save_cluster_model(engine, model, L"", L"no/file"), Status::CannotOpen);
  engine.MessageCallback = nullptr;
  // Even an empty model needs its 8 bytes of counts besides the filler, just over this limit.
  const FileSizeLimit limit(5'000'000);
  EXPECT_EQ(_save_cluster_model(engine, {}, L"", L"file"), Status::FileError);
  EXPECT_TRUE(ReadBytes("file") == bytes);
}

TEST_F(Clusters, ADamagedFileLeavesTheModelAsItWas) {
  ClusterModel model{{{7}}, {1}};
  // No clusters counts as success yet keeps the old model. The others lack the kernel size, lack
  // one of three floats, or claim a size whose product overflows an int.
  const std::pair<std::string, Status> cases[] = {
      {Bytes(0, 3), Status::Ok},
      {Bytes(1), Status::FileError},
      {Bytes(1, 2, 1.f, 1.f), Status::FileError},
      {Bytes(INT_MAX, INT_MAX, 1.f), Status::FileError}};
  for (const auto& [bytes, status] : cases) {
    WriteBytes("file", bytes);
    EXPECT_EQ(_load_cluster_model_a(engine, "", "file", model), status) << bytes.size();
  }
  EXPECT_EQ(_load_cluster_model(engine, L"", L"missing", model), Status::CannotOpen);
  EXPECT_EQ(TakeMessages().back(), "Not found model file: missing\n");
  EXPECT_EQ(model.kernels, Windows{{7}});
}

}  // namespace
}  // namespace kro
