#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "nn/layer.h"

// A layer's record in a parameter block: its type code, the length of each of its vectors (all
// 32 bits wide), then the floats of each vector.
namespace Torv::NN {

bool WriteParameterRecord(const ILayer& layer, FILE* file, const SampleList& vectors);

// False on another type code or other lengths: the vectors are never resized. Floats that were
// read before the file ended stay.
bool ReadParameterRecord(ILayer& layer, FILE* file,
                         const std::vector<AlignedFloatVector*>& vectors);

// The same behind the type code, which the caller has written, or read into `readTag`.
bool WriteParameterBlocks(FILE* file, const SampleList& vectors);
bool ReadParameterBlocks(ILayer& layer, FILE* file, LayerType expectedType,
                         const std::vector<AlignedFloatVector*>& vectors, uint32_t readTag);

}  // namespace Torv::NN
