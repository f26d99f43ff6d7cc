#pragma once

#include <atomic>
#include <vector>

#include <kestrovale/kestrovale.h>

#include "engine/core/cluster_model.h"
#include "nn/aligned_vector.h"

namespace kro {

using Windows = std::vector<std::vector<float>>;

// Ten kernels and their shares, from the samples that are as long as the first non-empty one.
// With fewer than ten such samples the model is empty. `callback` and `stopFlag` may be null.
ClusterModel _learn_cluster_kernels(const Windows& samples, int iterations, float maxErrorRate,
                                    MessageCallback callback, const std::atomic<bool>* stopFlag);

// The same in 15 epochs at most.
ClusterModel _learn_feature_maps(const std::vector<Torv::AlignedFloatVector>& samples,
                                 float maxErrorRate, MessageCallback callback,
                                 const std::atomic<bool>* stopFlag);

// Ten kernels by OpenCV's k-means; none from fewer than ten samples or an empty first one.
Windows _learn_cluster_kernels_cv(const Windows& samples, int attempts);

// A command line for trying the clusterer: a file with one sample a line, and a cluster count.
int _kmeans_test_main(int argc, const char* const* argv);

}  // namespace kro
