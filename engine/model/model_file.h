#pragma once

#include <cstdio>
#include <string>

#include "engine/core/engine.h"

// A model file's header and layer list, on an open stream. docs/file-formats.md has the bytes.
// The readers replace the engine's Network; its learned parameters follow in the file.
namespace kro {

// Gives the engine the default network first when it has none.
Status _write_model_file(Engine& engine, FILE* file);

// Each field goes into the engine as it is read. MicroMode must already fit the file.
Status _read_model_file(Engine& engine, FILE* file);

// No field says so: a micro file is known by its padding. It is above 1 MiB, and has no layer
// where a macro file has its first.
bool _is_micro_model_file(FILE* file);

// The older layout has no micro mode, and its writer always makes a new default network.
Status _write_model_file_old(Engine& engine, FILE* file);
Status _read_model_file_old(Engine& engine, FILE* file);

// The legacy layout. Its reader logs the header and keeps none of it.
Status _write_legacy_model_file(Engine& engine, FILE* file);
Status _read_legacy_model_file(Engine& engine, FILE* file);

// Adds to each byte its index, and takes it off again.
void _scramble_text(std::string& text);
void _unscramble_text(std::string& text);

}  // namespace kro
