#pragma once

#include <kestrovale/kestrovale.h>

#include "engine/core/engine.h"

namespace kro {

// The work behind every count export, by the method of NetworkKind: the number of sheets, or
// kFailure with the host's buffers untouched, except that an output picture that cannot be made is
// left empty. Each output may be null.
int _count_sheets(Engine& engine, const ATL::CImage* input, SheetResult* sheets, CountParams params,
                  int* columnCount, GraphRecord* graph, ATL::CImage* output);

}  // namespace kro
