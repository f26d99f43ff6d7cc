/*
 * Checks k-means clustering at three levels: the clusterer itself, the learners that wrap it or
 * OpenCV's version, and the command-line driver. Two cases give exactly as many distinct points as
 * there are clusters, so the expected kernels are the input itself. Messages are gathered through
 * Collect and taken after a run, so the next comparison sees only its own.
 */
#include "training/kmeans.h"

#include <numeric>

#include "tests/support/engine_test.h"
#include "training/cluster_learners.h"

namespace kro {
namespace {

using namespace support;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;

using KMeans = EngineTest;

// The points lie on a parabola, so no two are equal: a count of 3 gives (0, 0), (1, 1) and (2, 4).
Windows Points(int count) {
  Windows points;
  for (int i = 0; i < count; ++i)
    points.push_back({static_cast<float>(i), static_cast<float>(i * i)});
  return points;
}

// On a line, two clusters end up right from whichever two samples they start.
TEST_F(KMeans, SeparatesClustersThatArePlainlyApart) {
  std::vector<KMeansSample> samples;
  // The x ends the third line's values, so that sample counts as the single value 3. The means are
  // then (1 + 2 + 3) / 3 = 2 and (101 + 103) / 2 = 102, and the low cluster holds 3 of the 5
  // samples.
  for (const char* line : {"1", "2", "3 x 9", "101", "103"}) {
    samples.emplace_back(samples.size() + 1, std::string(line));
  }
  std::vector<KMeansSample> centres;
  std::vector<float> shares;
  KMeansClusterer clusterer(2, 100, 0, nullptr);
  ASSERT_TRUE(clusterer.Run(samples, centres, shares, nullptr));
  // Cluster ids start at 1 and their order depends on the start, so the test asks which cluster
  // took the first sample. The other one is then at `1 - low`.
  const size_t low = samples[0].clusterId - 1;
  EXPECT_THAT(centres.at(low).features, ElementsAre(2));
  EXPECT_THAT(centres.at(1 - low).features, ElementsAre(102));
  EXPECT_EQ(shares[low], 0.6f);
  // 52 lies 50 away from both 2 and 102, and the expected answer is 1 whichever centre comes
  // first.
  EXPECT_EQ(clusterer.FindNearestCluster({9, std::string("52")}), 1u);  // A tie.
}

TEST_F(KMeans, TenSamplesAreTheirOwnKernelsAndNineAreTooFew) {
  Windows samples = Points(10);
  // The empty sample and the one with three values must both be skipped, which leaves exactly the
  // ten that the learner needs.
  samples.insert(samples.begin(), Curve());
  samples.push_back({1, 2, 3});
  const ClusterModel model = _learn_cluster_kernels(samples, 50, 0, Collect, nullptr);
  EXPECT_THAT(model.kernels, UnorderedElementsAreArray(Points(10)));
  EXPECT_THAT(model.shares, Each(0.1f));
  EXPECT_THAT(TakeMessages(), Contains("Training DONE after iteration: 1"));
  EXPECT_EQ(LogText(), "");

  // Index 0 is the empty sample, so this removes the point (0, 0) and leaves nine usable ones.
  samples.erase(samples.begin() + 1);
  EXPECT_THAT(_learn_cluster_kernels(samples, 50, 0, Collect, nullptr).kernels, SizeIs(0));
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Data loaded successfully!", "Error training data is too few\n"));
}

TEST_F(KMeans, PerturbedSamplesLeaveTheSharesAndAStopEndsTheRun) {
  // The flag is up before the run begins, and still one epoch is reported: a stop does not prevent
  // the first epoch.
  const std::atomic<bool> stop = true;
  const ClusterModel model = _learn_cluster_kernels(Points(20), 50, 0.04f, Collect, &stop);
  // In the one epoch, the ten seeds are the settled samples, and the quota is twelve.
  EXPECT_FLOAT_EQ(std::reduce(model.shares.begin(), model.shares.end()), 0.5f);
  EXPECT_THAT(Beginning(TakeMessages(), "[Epoch"),
              ElementsAre(testing::StartsWith("[Epoch 1/50]error_rate=100.00% - process_time=")));
}

TEST_F(KMeans, OpenCvLearnsTenKernelsToo) {
  EXPECT_THAT(_learn_cluster_kernels_cv(Points(10), 1), UnorderedElementsAreArray(Points(10)));
  EXPECT_THAT(_learn_cluster_kernels_cv(Points(9), 1), SizeIs(0));
}

TEST_F(KMeans, TheTestDriverRefusesWhatItCannotCluster) {
  WriteBytes("even", "1 2\n3 4\n5 6\n");
  WriteBytes("ragged", "1 2\n3\n");
  // The driver meets -1 at its check for too few samples and 0 at the one for the cluster count,
  // so the two get different messages. The ragged file has enough lines for two clusters and fails
  // at the last check, on 2 values against 1.
  const struct {
    std::vector<const char*> argv;
    int result;
    const char* printed;
  } cases[] = {{{"t", "even", "2"}, 0, "\nData fetched successfully!\n\n"},
               {{"t", "even"}, 1, "Error: command-line argument count mismatch."},
               {{"t", "missing", "2"}, 1, "Error: Failed to open file.\n"},
               {{"t", "even", "4"}, 1, "Error training data is too few\n"},
               {{"t", "even", "-1"}, 1, "Error training data is too few\n"},
               {{"t", "even", "0"}, 1, "cluster count"},
               {{"t", "ragged", "2"}, 1, "lines differ"}};
  for (const auto& c : cases) {
    const auto run = [&] { EXPECT_EQ(_kmeans_test_main(c.argv.size(), c.argv.data()), c.result); };
    EXPECT_THAT(Printed(run), HasSubstr(c.printed));
  }
}

}  // namespace
}  // namespace kro
