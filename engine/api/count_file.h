#pragma once

#include <string>

#include "engine/core/engine.h"

namespace kro {

// The body of CountSheetsEst_SimpleForDotnet: counts a picture file, logs every result and saves
// the annotated picture.
int _count_file(Engine& engine, const std::wstring& path, int left, int top, int right, int bottom);

}  // namespace kro
