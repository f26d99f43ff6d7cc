/*
 * Correlates the profile with one kernel after another and sums the responses, weighted by the
 * kernels' shares, into a curve as long as the profile. Mirrored ends give the outer columns full
 * windows too. The output is overwritten before the profile is read, so the two must be different
 * objects.
 */
#include <algorithm>
#include <cmath>

#include "engine/counting/correlation.h"
#include "engine/counting/learned/predictors.h"

namespace kro {
namespace {

// s1 s0 | s0 s1 ... A mirror that is longer than the signal repeats its far end.
Curve mirrored(Values signal, int64_t margin) {
  const int64_t n = std::ssize(signal);
  Curve padded;
  for (int64_t i = -margin; i < n + margin; ++i) {
    const int64_t source = i < 0 ? -1 - i : i < n ? i : 2 * n - 1 - i;
    padded.push_back(signal[std::clamp<int64_t>(source, 0, n - 1)]);
  }
  return padded;
}

}  // namespace

double _ncc(const float* a, int count, const float* b) {
  const CorrelationSums sums(a, b, count);
  return sums.ab / std::sqrt(sums.aa) / std::sqrt(sums.bb);
}

std::vector<double> _match_kernel(Values signal, Values kernel) {
  if (signal.empty()) return {};
  const Curve padded = mirrored(signal, std::ssize(kernel) / 2);
  std::vector<double> responses(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) {
    // For a kernel of 5 the margin is 2, so padded[i] is signal[i - 2] and the window spans i - 2
    // to i + 2.
    responses[i] = _ncc(kernel.data(), static_cast<int>(kernel.size()), &padded[i]);
  }
  return responses;
}

Status _predict_cluster(const Engine& engine, const Curve& profile, Curve& out) {
  const auto& [kernels, shares] = engine.Clusters;
  if (kernels.size() != shares.size()) return Status::BadInput;
  if (!kernels.empty()) out.assign(profile.size(), 0.0f);
  for (size_t k = 0; k < kernels.size(); ++k) {
    const std::vector<double> responses = _match_kernel(profile, kernels[k]);
    for (size_t i = 0; i < out.size(); ++i) {
      // A blank window gives NaN, which would spoil the column's sum over the other kernels.
      if (!std::isnan(responses[i])) out[i] = static_cast<float>(shares[k] * responses[i] + out[i]);
    }
  }
  return Status::Ok;
}

}  // namespace kro
