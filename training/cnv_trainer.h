#pragma once

#include <string>
#include <vector>

#include "training/lists.h"
#include "training/samples.h"

// The convolutional profile trainer, an experiment: it dumps its samples, trains ten epochs on
// whole profiles, prints the costs and keeps nothing. It cannot be stopped.
namespace kro {

// The model paths are not used. BadInput when no pair is usable or PlateWidth does not fit them.
Status _train_cnv(Engine& engine, const std::wstring& listPath, const std::wstring& modelPath,
                  const std::wstring& outputPath);

// Stops short of the network: it only dumps the samples.
Status _train_cnv_a(Engine& engine, const std::string& listPath, const std::string& modelPath,
                    const std::string& outputPath);

// One sample for each pair, empty where the pair was skipped. The narrow form prints its progress.
Status _extract_train_cnv_data(Engine& engine, const PicturePairs<std::wstring>& pairs,
                               Samples& samples);
Status _extract_train_cnv_data_a(Engine& engine, const PicturePairs<std::string>& pairs,
                                 Samples& samples);

// A hump between each two centres, without the columns that a kernel of this size cannot centre on.
void _make_cnv_target(const Engine& engine, const std::vector<int>& centres,
                      const Torv::AlignedFloatVector& profile, Torv::AlignedFloatVector& target,
                      int kernelSize);

}  // namespace kro
