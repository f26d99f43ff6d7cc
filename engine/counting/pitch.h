#pragma once

#include "engine/core/workspace.h"

// What the two pitch estimates rest on. `margin` columns at each end of the profile are left out.
namespace kro {

// The profile against itself `lag` columns on, without removing the mean. NaN without a pair.
double _autocorrelation(const Curve& profile, int margin, int lag);

// The same, but the shifted copy runs on into the right margin, so `lag` must not exceed it.
double _autocorrelation_est(const Curve& profile, int margin, int lag);

// The median distance between the deepest valleys; 0 with fewer than two of them.
int _estimate_rough_pitch(const Curve& profile, int margin);

}  // namespace kro
