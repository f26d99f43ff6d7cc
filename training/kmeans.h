#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace kro {

struct KMeansSample {
  KMeansSample(uint32_t sampleId, std::span<const float> values);
  // The numbers that the line begins with.
  KMeansSample(uint32_t sampleId, const std::string& line);

  uint32_t id;
  uint32_t clusterId = 0;  // 0 is none.
  uint32_t dimension;
  std::vector<float> features;
};

struct KMeansCluster {
  // The sample is the first centroid and the first member.
  KMeansCluster(uint32_t clusterId, const KMeansSample& seed);

  void AddMember(KMeansSample sample);
  bool RemoveMember(uint32_t sampleId);

  // To the mean of the members; without any it stays.
  void MoveCentroid();

  uint32_t id;
  std::vector<float> centroid;
  std::vector<KMeansSample> members;
};

// K-means with a perturbation: while few samples change their cluster, some settled ones are taken
// out of the member lists, to shake the centroids. The shares can so add up to less than 1.
class KMeansClusterer {
 public:
  // Seeds the library's generator from the clock.
  KMeansClusterer(int clusterCount, int maxIterations, float maxErrorRate,
                  MessageCallback callback);

  // Needs at least as many samples as clusters, all of one length. One epoch always runs.
  bool Run(std::vector<KMeansSample>& samples, std::vector<KMeansSample>& centres,
           std::vector<float>& shares, const std::atomic<bool>* stopFlag);

  // Of equally near clusters, the first.
  uint32_t FindNearestCluster(const KMeansSample& sample) const;

  // To the callback and to standard output when there is a callback; never to the log file.
  template <class... Arguments>
  void Log(const wchar_t* format, const Arguments&... arguments) const {
    if (callback_ && format) _announce(callback_, platform::FormatWide(format, {arguments...}));
  }

 private:
  void SeedClusters(std::vector<KMeansSample>& samples);
  int Reassign(std::vector<KMeansSample>& samples, bool perturb);
  void RunEpochs(std::vector<KMeansSample>& samples, const std::atomic<bool>* stopFlag);

  int clusterCount_;
  int maxIterations_;
  float maxErrorRate_;
  int convergeRange_;  // The epoch from which nothing is perturbed any more.
  std::vector<KMeansCluster> clusters_;
  MessageCallback callback_;
};

}  // namespace kro
