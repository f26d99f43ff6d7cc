#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "platform/files.h"

// Between the engine's network and its model file. A file is always replaced whole or not at all.
namespace kro {

// The header and the layer list.
Status _save_net(Engine& engine, const std::wstring& path);
Status _save_net_a(Engine& engine, const std::string& path);
Status _read_net(Engine& engine, const std::wstring& path);
Status _read_net_a(Engine& engine, const std::string& path);

// Saves (createNew, which never replaces a file) or reads, and then sees to the trainer. Only the
// wide form logs.
Status _create_net(Engine& engine, const std::wstring& path, bool createNew);
Status _create_net_a(Engine& engine, const std::string& path, bool createNew);
inline constexpr wchar_t kNewFileMessage[] = L"Create default and save new file: %s done";

// Gives the engine a trainer over its Network, at the present LearningRate, unless it has one.
void _create_trainer(Engine& engine);

// The structure, with a plate width of at least 1, then the learned parameters, which must be
// finite. A missing file is created, and fails for want of them. Only the wide form lets the file
// decide MicroMode.
Status _load_net(Engine& engine, const std::wstring& structurePath,
                 const std::wstring& parameterPath);
Status _load_net_a(Engine& engine, const std::string& structurePath,
                   const std::string& parameterPath);

// What is at a model's path. A parameter block's head counts as parameters, whether or not they
// load, and what cannot be examined or read to the end may well be a model too.
enum class StoredModel { Missing, WithoutParameters, WithParameters, Unreadable };
StoredModel _examine_model_file(const platform::Path& path);

// A training writes its model in two stages, from one copy of the bytes that _save_net would write.
std::optional<std::string> _model_structure(Engine& engine);

// Before the epochs: writes the structure, unless the file holds learned parameters. Those stay
// until their successors are complete, and it is only checked that the file can be replaced.
bool _begin_model_file(const std::string& structure, const platform::Path& path);

// The structure and the parameters of the engine's Network.
bool _save_model(const Engine& engine, const std::string& structure, const platform::Path& path);

// Describes the network and the training settings in the log.
void _print_model_info(Engine& engine, const std::wstring& modelPath);

// Loads a perceptron that OpenCV has saved. A failure leaves the engine's as it was.
Status _load_mlp_model_a(Engine& engine, const std::string& unusedPath, const std::string& path);

}  // namespace kro
