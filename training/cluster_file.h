#pragma once

#include <cstdio>
#include <string>

#include "engine/core/engine.h"

// The cluster model file. docs/file-formats.md has the bytes. The first path is never used.
namespace kro {

// Writes the kernels of length 2 * PlateWidth + 1 with their shares, whole or not at all.
// CannotOpen or FileError, with a message. The narrow form prints that message, and as it counts
// every kernel, it refuses a model with one of another length.
Status _save_cluster_model(Engine& engine, const ClusterModel& model,
                           const std::wstring& configPath, const std::wstring& path);
Status _save_cluster_model_a(Engine& engine, const ClusterModel& model,
                             const std::string& configPath, const std::string& path);

// FileError for a file that holds less than its counts promise. That, and a count below 1, which
// is no failure, leave `model` as it was.
Status _read_cluster_model(Engine& engine, FILE* file, ClusterModel& model);

Status _load_cluster_model(Engine& engine, const std::wstring& structurePath,
                           const std::wstring& path, ClusterModel& model);
Status _load_cluster_model_a(Engine& engine, const std::string& structurePath,
                             const std::string& path, ClusterModel& model);

}  // namespace kro
