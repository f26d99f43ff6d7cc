/*
 * Groups samples around centroids by repeated reassignment. SeedClusters starts each cluster from
 * a randomly drawn sample; RunEpochs then alternates between Reassign and moving the centroids
 * until a stopping rule holds. A sample lives twice, as the caller's record with its clusterId and
 * as a copy in a member list, and both must change together unless it is perturbed. Cluster ids
 * equal the position in clusters_ plus one, which the indexing relies on.
 */
#include "training/kmeans.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "platform/clock.h"
#include "platform/random.h"

namespace kro {
namespace {

using platform::kRandomMax;
using platform::Random;

constexpr int kPauseMilliseconds = 50;

std::vector<float> leading_numbers(const std::string& line) {
  std::istringstream stream(line);
  // A new stream takes the global locale, where the decimal sign may be a comma; the classic
  // locale keeps it a point.
  stream.imbue(std::locale::classic());
  std::vector<float> numbers;
  for (double number = 0; stream >> number;) numbers.push_back(static_cast<float>(number));
  return numbers;
}

// `b` needs at least as many values as `a`, whose length alone bounds the loop.
double distance(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double difference = a[i] - b[i];
    sum += difference * difference;
  }
  return std::sqrt(sum);
}

}  // namespace

KMeansSample::KMeansSample(uint32_t sampleId, std::span<const float> values)
    : id(sampleId), dimension(values.size()), features(values.begin(), values.end()) {}

KMeansSample::KMeansSample(uint32_t sampleId, const std::string& line)
    : KMeansSample(sampleId, leading_numbers(line)) {}

KMeansCluster::KMeansCluster(uint32_t clusterId, const KMeansSample& seed)
    : id(clusterId), centroid(seed.features) {
  AddMember(seed);
}

// Taken by value: the new id marks the cluster's copy, and the caller must update its own record.
void KMeansCluster::AddMember(KMeansSample sample) {
  sample.clusterId = id;
  members.push_back(std::move(sample));
}

bool KMeansCluster::RemoveMember(uint32_t sampleId) {
  const auto member = std::find_if(members.begin(), members.end(), [&](const KMeansSample& sample) {
    return sample.id == sampleId;
  });
  if (member == members.end()) return false;
  members.erase(member);
  return true;
}

void KMeansCluster::MoveCentroid() {
  for (size_t i = 0; i < centroid.size() && !members.empty(); ++i) {
    double sum = 0;
    for (const KMeansSample& member : members) sum += member.features[i];
    centroid[i] = static_cast<float>(sum / static_cast<double>(members.size()));
  }
}

KMeansClusterer::KMeansClusterer(int clusterCount, int maxIterations, float maxErrorRate,
                                 MessageCallback callback)
    : clusterCount_(clusterCount),
      maxIterations_(maxIterations),
      maxErrorRate_(maxErrorRate),
      callback_(callback) {
  platform::SeedRandom(static_cast<uint32_t>(platform::CurrentTime()));
  convergeRange_ = 500 + Random() * 1000 / kRandomMax;
}

uint32_t KMeansClusterer::FindNearestCluster(const KMeansSample& sample) const {
  uint32_t nearest = 0;
  double least = 0;
  for (const KMeansCluster& cluster : clusters_) {
    const double candidate = distance(cluster.centroid, sample.features);
    // Ids begin at 1, so 0 means that no cluster has been measured yet and the first is taken
    // whatever its distance.
    if (nearest == 0 || candidate < least) {
      nearest = cluster.id;
      least = candidate;
    }
  }
  return nearest;
}

void KMeansClusterer::SeedClusters(std::vector<KMeansSample>& samples) {
  clusters_.clear();
  std::vector<bool> chosen(samples.size());
  // A repeated draw is thrown away, so each seed is a different sample; with fewer samples than
  // clusters the loop could not end.
  while (std::ssize(clusters_) < clusterCount_) {
    const size_t index = Random() % samples.size();
    if (chosen[index]) continue;
    chosen[index] = true;
    samples[index].clusterId = clusters_.size() + 1;
    clusters_.emplace_back(samples[index].clusterId, samples[index]);
  }
}

// Returns the number of changes; a perturbation counts as one.
int KMeansClusterer::Reassign(std::vector<KMeansSample>& samples, bool perturb) {
  // With 100 samples and a maxErrorRate_ of 0.01 the quota is 30, so an epoch usually perturbs at
  // most 15 settled samples.
  const double quota = static_cast<float>(30 * samples.size()) * maxErrorRate_;
  // Half the quota, but for the rare draw of the generator's very maximum.
  const auto allowance = [&] { return quota * (Random() == kRandomMax ? 1.5 : 0.5); };
  int moved = 0;
  int perturbed = 0;
  for (KMeansSample& sample : samples) {
    const uint32_t nearest = FindNearestCluster(sample);
    if (nearest != sample.clusterId) {
      // Finds nothing when the sample was perturbed out of the list earlier, which does no harm.
      if (sample.clusterId != 0) clusters_[sample.clusterId - 1].RemoveMember(sample.id);
      clusters_[nearest - 1].AddMember(sample);
      sample.clusterId = nearest;
      ++moved;
    } else if (perturb && allowance() > perturbed) {
      // It keeps its cluster's id, and so stays out until another cluster becomes its nearest.
      clusters_[nearest - 1].RemoveMember(sample.id);
      // Counted as a change, so an epoch that perturbs cannot end the run for want of changes.
      ++perturbed;
    }
  }
  return moved + perturbed;
}

void KMeansClusterer::RunEpochs(std::vector<KMeansSample>& samples,
                                const std::atomic<bool>* stopFlag) {
  float errorRate = 0;  // In percent of the samples.
  for (int epoch = 1;; ++epoch) {
    const platform::Stopwatch stopwatch;
    // errorRate is still the previous epoch's here. With a maxErrorRate_ of 0.01, perturbing needs
    // it below 30 percent; the initial 0 lets the first epoch perturb too.
    const int changes =
        Reassign(samples, epoch < convergeRange_ && 3000 * maxErrorRate_ > errorRate);
    // Done after the whole pass, so that all samples of an epoch are measured against the same
    // centroids.
    for (KMeansCluster& cluster : clusters_) cluster.MoveCentroid();
    errorRate = static_cast<float>(changes * 100.0 / static_cast<double>(samples.size()));
    const int64_t elapsed = stopwatch.Milliseconds();

    // With a maxErrorRate_ of 0.01 the run ends below 1 percent, as with 1 change in 200 samples.
    // The stop flag is read once the epoch is complete.
    const bool done = changes == 0 || epoch >= maxIterations_ || 100 * maxErrorRate_ > errorRate ||
                      (stopFlag && *stopFlag);
    if (done) Log(L"Training DONE after iteration: %d", epoch);
    Log(L"[Epoch %d/%d]error_rate=%.02f%% - process_time=%llums", epoch, maxIterations_, errorRate,
        elapsed);
    if (done) return;
    platform::Sleep(kPauseMilliseconds);
  }
}

bool KMeansClusterer::Run(std::vector<KMeansSample>& samples, std::vector<KMeansSample>& centres,
                          std::vector<float>& shares, const std::atomic<bool>* stopFlag) {
  SeedClusters(samples);
  Log(L"Initialized size = %d", clusters_.size());
  Log(L"Running training ...");
  Log(L"Converge range: %d", convergeRange_);
  RunEpochs(samples, stopFlag);

  for (const KMeansCluster& cluster : clusters_) Log(L"-->Featmap id=%d: done.", cluster.id);
  Log(L"--------------------------------------------------\n");
  Log(L"Trained state:\n");
  for (const KMeansCluster& cluster : clusters_) {
    Log(L"Conv-Featmap %d --> done", cluster.id);
    // Ids leave here counted from 0, so cluster 1 becomes centre 0. Its share is appended in the
    // same step, which keeps the two lists parallel.
    centres.emplace_back(cluster.id - 1, cluster.centroid);
    shares.push_back(static_cast<float>(cluster.members.size()) /
                     static_cast<float>(samples.size()));
  }
  return true;
}

}  // namespace kro
