#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"

// A network's structure, as every model file layout stores it.
namespace kro {

struct LayerTriple {
  int32_t type;
  int32_t inputs;
  int32_t outputs;
};
using LayerList = std::vector<LayerTriple>;

// The older layout knows two activations and no parameter block, and its reader logs nothing.
enum class Dialect { Current, Older };

// Whether a network can begin with this layer: a fully-connected one of at least one by one.
bool _is_first_layer(const LayerTriple& triple);

// Reads to the end of the file or to the first parameter block, and makes the engine's Network
// from the list, with random parameters. A list that is unreadable, too short, malformed or
// absurdly large gives FileError and changes nothing.
Status _read_layer_list(Engine& engine, FILE* file, Dialect dialect);

// Writes the list of the engine's Network. When there is none, the default network of `width`
// inputs and outputs is made first; BadInput when that width allows none.
Status _write_layer_list(Engine& engine, FILE* file, int width, bool extraHiddenLayer);

}  // namespace kro
