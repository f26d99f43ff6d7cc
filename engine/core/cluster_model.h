#pragma once

#include <vector>

namespace kro {

// What the cluster method has learned: typical profile windows, and how common each one is.
struct ClusterModel {
  std::vector<std::vector<float>> kernels;
  std::vector<float> shares;
};

}  // namespace kro
