#pragma once

#include <string>
#include <vector>

#include "training/ground_truth.h"
#include "training/lists.h"
#include "training/samples.h"

// The fully-connected network learns to turn a window of the profile into the same window of a
// target curve that is 0 in the gaps and has a hump on every sheet. All of these append.
namespace kro {

// A stop request ends the extraction before the next pair, and is no failure.
Status _extract_train_fc_data(Engine& engine, const PicturePairs<std::wstring>& pairs,
                              Samples& samples);
Status _extract_train_fc_data_a(Engine& engine, const PicturePairs<std::string>& pairs,
                                Samples& samples);

// One sample for every position of a window of `windowLength` columns. In micro mode the profile
// is first scaled so that this length becomes kNetworkWindow. BadInput without a centre or a
// length.
Status _build_fc_samples(Engine& engine, const std::vector<int>& centres,
                         const std::vector<GroundTruthBand>& bands, const Curve& profile,
                         Samples& samples, int windowLength);

// An alternative: humps no wider than PlateWidth, and windows that keep half their length away
// from the profile's ends.
Status _make_half_sine_targets(const Engine& engine, const std::vector<int>& centres,
                               const Curve& profile, Samples& samples, int kernelSize);

}  // namespace kro
