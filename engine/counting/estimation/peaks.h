#pragma once

namespace kro {

// The least step between two columns of the rescaled profile that counts as a sheet's edge.
// It is 25 at load. A gap of six columns at the finest pitch lowers it to 18 for good.
extern float clear_edge_min_step;

}  // namespace kro
