#pragma once

#include "engine/core/log.h"

namespace kro {

// The lines that open a training in the log. Only the cluster trainer has a `configPath`.
template <class String>
void _log_opening(Engine& engine, const String& listPath, const String& modelPath,
                  const String* configPath = nullptr) {
  _log(engine, L"Training parameters:\n");
  _log(engine, L"\tFileList:%s\n", listPath);
  if (configPath) _log(engine, L"\tConfigPath:%s\n", *configPath);
  _log(engine, L"\tModelPath:%s\n", modelPath);
  _log(engine, L"=============================================================\n");
  _log(engine, L"[1]Extracting features:\n");
}

}  // namespace kro
