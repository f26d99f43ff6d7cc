#pragma once

#include <string>

#include "engine/core/engine.h"

// The trainer behind the exports. The model at `outputPath` is continued and in the end replaced;
// `modelPath` gets the structure before the epochs. The exports pass one path for both.
// After any failure, a model that worked before the call is still in force.
namespace kro {

// A plain list trains a macro model and a list set a micro model, unless the file is the other.
Status _train_fc(Engine& engine, const std::wstring& listPath, const std::wstring& modelPath,
                 const std::wstring& outputPath);
Status _train_fc_list_set(Engine& engine, const std::wstring& setPath,
                          const std::wstring& modelPath, const std::wstring& outputPath);

// Takes plain lists only, and continues the engine's Network instead of the file. When it is
// stopped before the epochs it saves nothing.
Status _train_fc_a(Engine& engine, const std::string& listPath, const std::string& modelPath,
                   const std::string& outputPath);

}  // namespace kro
