/*
 * Learns cluster centres from samples and returns them as kernels. Two of the learners filter
 * their samples and use KMeansClusterer, a third uses OpenCV, and a command-line driver reads its
 * samples from a text file. The learners work with ten clusters and return an empty result for
 * fewer samples than that. The driver takes its cluster count from the arguments and joins the
 * first two learners at the clustering step.
 */
#include "training/cluster_learners.h"

#include <algorithm>

#include <opencv2/core.hpp>

#include "platform/files.h"
#include "platform/random.h"
#include "training/kmeans.h"

namespace kro {
namespace {

constexpr int kClusters = 10;
constexpr int kFeatureMapEpochs = 15;

// To the callback alone.
void tell(MessageCallback callback, std::wstring message) {
  if (callback) callback(message.data());
}

// The samples are not const because Run writes their cluster ids. The centres keep their order, so
// kernel i goes with share i, and their features can be moved out because the centres are dropped
// afterwards.
ClusterModel cluster(std::vector<KMeansSample>& samples, KMeansClusterer clusterer,
                     const std::atomic<bool>* stopFlag) {
  std::vector<KMeansSample> centres;
  ClusterModel model;
  clusterer.Run(samples, centres, model.shares, stopFlag);
  for (KMeansSample& centre : centres) model.kernels.push_back(std::move(centre.features));
  return model;
}

template <class Sample>
ClusterModel learn(const std::vector<Sample>& samples, int iterations, float maxErrorRate,
                   MessageCallback callback, const std::atomic<bool>* stopFlag) {
  std::vector<KMeansSample> accepted;
  for (const Sample& sample : samples) {
    // The first sample that is not empty sets the length, and later ones of another length are
    // skipped without a message. Ids count the accepted samples from 1, so a skipped one leaves no
    // hole in the numbering.
    if (sample.empty() || (!accepted.empty() && sample.size() != accepted[0].dimension)) continue;
    accepted.emplace_back(accepted.size() + 1, sample);
  }
  // Sent before the count is checked, so a caller with too few samples gets this message and then
  // the refusal.
  tell(callback, L"Data loaded successfully!");
  if (accepted.size() < kClusters) {
    tell(callback, L"Error training data is too few\n");
    return {};
  }
  return cluster(accepted, {kClusters, iterations, maxErrorRate, callback}, stopFlag);
}

int refuse(const char* message) {
  platform::Print(message);
  return 1;
}

}  // namespace

ClusterModel _learn_cluster_kernels(const Windows& samples, int iterations, float maxErrorRate,
                                    MessageCallback callback, const std::atomic<bool>* stopFlag) {
  return learn(samples, iterations, maxErrorRate, callback, stopFlag);
}

// The number of epochs is fixed here, whereas _learn_cluster_kernels takes it from its caller.
ClusterModel _learn_feature_maps(const std::vector<Torv::AlignedFloatVector>& samples,
                                 float maxErrorRate, MessageCallback callback,
                                 const std::atomic<bool>* stopFlag) {
  return learn(samples, kFeatureMapEpochs, maxErrorRate, callback, stopFlag);
}

Windows _learn_cluster_kernels_cv(const Windows& samples, int attempts) {
  if (samples.size() < kClusters || samples[0].empty()) return {};
  const size_t length = samples[0].size();
  // Unlike `learn`, this keeps samples of any length and fits them to the first one. Shorter ones
  // keep the zeros at the end of their row, and longer ones are cut: with a length of 3, (5, 6)
  // becomes (5, 6, 0).
  cv::Mat1f data(static_cast<int>(samples.size()), static_cast<int>(length), 0.0f);
  for (int i = 0; i < data.rows; ++i) {
    std::copy_n(samples[i].begin(), std::min(samples[i].size(), length), data[i]);
  }
  cv::Mat labels;
  cv::Mat1f centres;
  // OpenCV starts from new random centres `attempts` times and keeps the most compact result. An
  // attempt ends after 1000 rounds, or earlier once the centres hardly move.
  cv::kmeans(data, kClusters, labels,
             {cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 1000, 0.001}, attempts,
             cv::KMEANS_RANDOM_CENTERS, centres);
  Windows kernels;
  for (int i = 0; i < centres.rows; ++i)
    kernels.emplace_back(centres[i], centres[i] + centres.cols);
  return kernels;
}

int _kmeans_test_main(int argc, const char* const* argv) {
  if (argc != 3) return refuse("Error: command-line argument count mismatch.");
  // An argument that cannot be parsed becomes 0, which the check of the cluster count refuses once
  // the file has been read.
  const int clusters = platform::ParseInt(argv[2]).value_or(0);
  const platform::File file = platform::OpenFile(argv[1], "rb");
  if (!file) return refuse("Error: Failed to open file.\n");

  std::vector<KMeansSample> samples;
  while (const auto line = platform::ReadLine(file.get())) {
    samples.emplace_back(samples.size() + 1, *line);
  }
  platform::Print("\nData fetched successfully!\n\n");
  if (clusters < 0 || std::ssize(samples) < clusters) {
    return refuse("Error training data is too few\n");
  }
  // Each cluster starts from a sample of its own, and one draw reaches only so many.
  if (clusters == 0 || clusters > platform::kRandomMax + 1) {
    return refuse("Error: the cluster count must be 1 to 32768.\n");
  }
  // The checks above leave at least one cluster and no fewer samples than clusters, so samples[0]
  // exists here.
  if (std::any_of(samples.begin(), samples.end(), [&](const KMeansSample& line) {
        return line.dimension != samples[0].dimension;
      })) {
    return refuse("Error: the lines differ in their number of values.\n");
  }
  // The driver passes no callback and no stop flag, and it drops the model that comes back.
  cluster(samples, {clusters, 100, 0.05f, nullptr}, nullptr);
  return 0;
}

}  // namespace kro
