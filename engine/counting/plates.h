#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

// From gaps to sheets: what the two plate splits have in common.
namespace kro {

// A mark with its index in the list of marks.
struct IndexedPeak : PeakRecord {
  int index;
};
using Gaps = std::vector<IndexedPeak>;

Gaps _valleys(const Marks& marks);

// Widens each gap by up to `reach` columns a side, and returns one plate for each two neighbouring
// gaps. In debug mode a plate narrower than `narrowWidth` is logged; it counts all the same.
std::vector<PlateRecord> _plates_between(Engine& engine, const Curve& curve, const Marks& marks,
                                         const Gaps& gaps, int64_t reach, double narrowWidth);

}  // namespace kro
