#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/counting/learned/resample.h"

// The predictors of the methods that no export selects. The usual one is Engine::_predict_fc.
namespace kro {

// ---- Cluster kernels ----

// The kernels' responses, weighted by their shares. Without kernels `out` stays as it is.
Status _predict_cluster(const Engine& engine, const Curve& profile, Curve& out);

// The kernel's correlation with the window around each sample; the signal's ends are mirrored.
// An even kernel reaches one sample farther to the left than to the right.
std::vector<double> _match_kernel(Values signal, Values kernel);

// NaN when either side is all zeros.
double _ncc(const float* a, int count, const float* b);

// ---- OpenCV's multilayer perceptron ----

inline constexpr int kPerceptronWindow = 87;

// Each sample's mean over the windows that cover it. `out` is empty after a failure.
Status _predict_mlp(const Engine& engine, const Curve& profile, Curve& out);

// The same with windows of 2 * MinPlateWidth + 1 samples, resampled to the perceptron's length.
// The outputs are not resampled back; those that would land beyond the profile are dropped.
Status _predict_mlp_resampled(const Engine& engine, const Curve& profile, Curve& out);

void _resample_to_87(Values source, Curve& out);
void _stretch_to_87(Values source, Curve& out);

// Picks, and does not average: of the samples that fall on one place, the last one stays.
void _shrink_to_87(Values source, Curve& out);

}  // namespace kro
