#pragma once

#include <string>
#include <vector>

#include "training/cluster_learners.h"
#include "training/lists.h"

// The cluster method's trainer: the typical profile windows around the middle of a sheet.
namespace kro {

// With fewer than ten windows it fails and leaves the file at `modelPath` alone. A stop request
// ends the clustering early, and what has been learned is saved. `configPath` is only logged.
Status _train_cluster(Engine& engine, const std::wstring& listPath, const std::wstring& configPath,
                      const std::wstring& modelPath);

// Logs nothing and does not heed a stop request.
Status _train_cluster_a(Engine& engine, const std::string& listPath, const std::string& configPath,
                        const std::string& modelPath);

// These append.
Status _extract_train_cluster_data(Engine& engine, const PicturePairs<std::wstring>& pairs,
                                   Windows& samples);
Status _extract_train_cluster_data_a(Engine& engine, const PicturePairs<std::string>& pairs,
                                     Windows& samples);

// PlateWidth columns to each side of every sheet's middle, where the profile has that many.
void _collect_cluster_windows(const Engine& engine, const std::vector<int>& centres,
                              const Curve& profile, Windows& samples);

}  // namespace kro
