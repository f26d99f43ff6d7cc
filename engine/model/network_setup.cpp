/*
 * Creates, loads and saves whole models, joining the structure from model_file to the learned
 * parameters and the trainer. Loading reads the structure, or writes a new structure file when the
 * parameter file is missing, makes a trainer, and then fills in the parameters. Saving is split:
 * _model_structure makes the bytes in memory, _begin_model_file checks or prepares the target, and
 * _save_model writes structure and parameters together. The wide and narrow functions share the
 * templates and helpers at the top.
 */
#include "engine/model/network_setup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/model/model_file.h"
#include "nn/learned_params.h"
#include "nn/network_training.h"

namespace kro {
namespace {

using platform::CreateNewFile;
using platform::File;
using platform::OpenFile;
using platform::Path;
using platform::ReplaceFile;

// `save` decides what happens to the target: ReplaceFile by default, CreateNewFile for a new
// model.
Status save_net(Engine& engine, const Path& path, decltype(ReplaceFile)* save = ReplaceFile) {
  Status written = Status::Ok;
  const bool saved = save(path, [&](FILE* file) {
    written = _write_model_file(engine, file);
    return written == Status::Ok;
  });
  // A fault of the writer keeps its own status, such as BadInput for an impossible width. When the
  // writer reported none but the file was still not saved, the result is FileError.
  return saved || written != Status::Ok ? written : Status::FileError;
}

Status read_net(Engine& engine, const Path& path) {
  const File file = OpenFile(path, "rb");
  return file ? _read_model_file(engine, file.get()) : Status::FileError;
}

template <class String>
Status finish_loading(Engine& engine, Status structureStatus, const String& structurePath,
                      bool (*loadParameters)(Torv::NN::NeuralNetwork&, const String&),
                      const String& parameterPath) {
  if (structureStatus != Status::Ok) {
    _log(engine, L"Error _create_net: %ls\n", structurePath);
    return structureStatus;
  }
  // The structure must have succeeded first, because this fills the network that it made.
  // Parameters that are not finite are refused like unreadable ones.
  if (!loadParameters(*engine.Network, parameterPath) || !engine.Network->HasFiniteParameters()) {
    _log(engine, L"Error load learned params: %ls\n", parameterPath);
    return Status::FileError;
  }
  if (engine.PlateWidth < 1) {  // No window would fit, and every count would give 0.
    _log(engine, L"Model refused: its plate width is %d, and must be at least 1\n",
         engine.PlateWidth);
    return Status::FileError;
  }
  // Set last, so that no refused load marks the network as learned.
  engine.NetworkLearned = true;
  _log(engine, L"Net loaded!\n");
  return Status::Ok;
}

}  // namespace

Status _save_net(Engine& engine, const std::wstring& path) { return save_net(engine, path); }
Status _save_net_a(Engine& engine, const std::string& path) { return save_net(engine, path); }
Status _read_net(Engine& engine, const std::wstring& path) { return read_net(engine, path); }
Status _read_net_a(Engine& engine, const std::string& path) { return read_net(engine, path); }

void _create_trainer(Engine& engine) {
  using namespace Torv::NN::Training;
  // An existing trainer is kept as it is; a new network or learning rate does not make another.
  if (engine.Trainer || !engine.Network) return;
  engine.Trainer = std::make_shared<NetworkTraining>(
      engine.Network, std::make_shared<NesterovMomentumOptimizer>(engine.LearningRate),
      std::make_shared<MSECost>());
}

Status _create_net(Engine& engine, const std::wstring& path, bool createNew) {
  const Status status = createNew ? save_net(engine, path, CreateNewFile) : _read_net(engine, path);
  _log(engine,
       createNew ? kNewFileMessage
                 : L"Model file exist --> get net structure from file as template: %s",
       path);
  // Runs whatever the status is, since the engine may hold a network even when the file failed.
  _create_trainer(engine);
  return status;
}

Status _create_net_a(Engine& engine, const std::string& path, bool createNew) {
  const Status status =
      createNew ? save_net(engine, path, CreateNewFile) : _read_net_a(engine, path);
  _create_trainer(engine);
  return status;
}

Status _load_net(Engine& engine, const std::wstring& structurePath,
                 const std::wstring& parameterPath) {
  // A parameter file that exists but cannot be opened still counts as existing, so no new
  // structure file is made for it.
  const bool exists = !platform::IsMissing(parameterPath);
  if (exists) {
    const File file = OpenFile(parameterPath, "rb");
    // Must come before _create_net, whose reader uses MicroMode to find the layer list. When the
    // file is missing, the mode stays as the engine has it and shapes the new file.
    engine.MicroMode = file && _is_micro_model_file(file.get());
  }
  return finish_loading(engine, _create_net(engine, structurePath, !exists), structurePath,
                        Torv::NN::ScanLoadLearnedParamsW, parameterPath);
}

Status _load_net_a(Engine& engine, const std::string& structurePath,
                   const std::string& parameterPath) {
  const Status status = _create_net_a(engine, structurePath, platform::IsMissing(parameterPath));
  return finish_loading(engine, status, engine.NarrowModelPath, Torv::NN::ScanLoadLearnedParams,
                        parameterPath);
}

// Makes the default network first if the engine has none, so the engine may change although no
// file is touched.
std::optional<std::string> _model_structure(Engine& engine) {
  return platform::WriteToMemory(
      [&](FILE* file) { return _write_model_file(engine, file) == Status::Ok; });
}

StoredModel _examine_model_file(const Path& path) {
  using Torv::NN::kBlockHead;
  if (!platform::PathExists(path)) {
    // Kept apart because _begin_model_file creates a file only where one is surely missing, and
    // gives up on one it cannot read.
    return platform::IsMissing(path) ? StoredModel::Missing : StoredModel::Unreadable;
  }
  const auto bytes = platform::ReadFile(path);
  if (!bytes) return StoredModel::Unreadable;
  // Not by the loader's search, which one damaged byte in front of the head can mislead.
  const auto head = std::search(bytes->begin(), bytes->end(), kBlockHead.begin(), kBlockHead.end());
  return head == bytes->end() ? StoredModel::WithoutParameters : StoredModel::WithParameters;
}

bool _begin_model_file(const std::string& structure, const Path& path) {
  const auto write = [&](FILE* file) { return platform::WriteValues(file, structure); };
  const StoredModel stored = _examine_model_file(path);
  if (stored == StoredModel::Missing) return CreateNewFile(path, write);
  if (stored == StoredModel::WithoutParameters) return ReplaceFile(path, write);
  // A file with learned parameters is only tested here and keeps its content until _save_model
  // replaces it.
  return stored == StoredModel::WithParameters && platform::CanReplaceFile(path);
}

// Needs a network, and `structure` must describe that same one: the parameters follow the layer
// list directly, and their head is what ends the list for the reader.
bool _save_model(const Engine& engine, const std::string& structure, const Path& path) {
  return ReplaceFile(path, [&](FILE* file) {
    return platform::WriteValues(file, structure) &&
           Torv::NN::WriteLearnedParams(*engine.Network, file);
  });
}

}  // namespace kro
