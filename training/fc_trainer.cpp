#include "training/fc_trainer.h"

#include <algorithm>
#include <optional>

#include "engine/model/network_setup.h"
#include "engine/model/rollback.h"
#include "nn/learned_params.h"
#include "nn/network_training.h"
#include "training/fc_epochs.h"
#include "training/fc_samples.h"
#include "training/opening.h"

namespace kro {
namespace {

constexpr int kLargestBatch = 1 << 20;

bool check_settings(Engine& engine) {
  const int batchSize = engine.BatchSize;
  const bool badBatch = batchSize < 1 || batchSize > kLargestBatch;
  if (badBatch) engine.BatchSize = EngineSettings().BatchSize;  // Or the next list would fail too.
  if (engine.PlateWidth < 1) {
    _log(engine, L"Training refused: PlateWidth is %d, and must be at least 1\n",
         engine.PlateWidth);
  } else if (badBatch) {
    _log(engine, L"Training refused: BatchSize is %d, and must be 1 to %d\n", batchSize,
         kLargestBatch);
  } else {
    return true;
  }
  return false;
}

// The settings are checked as well as the samples, since they go into the model's header.
bool check_fit(Engine& engine, const Samples& samples) {
  const size_t inputs = engine.Network->GetInputCount();
  const size_t outputs = engine.Network->GetOutputCount();
  const auto fits = [&](size_t length) {
    if (length == inputs && length == outputs) return true;
    _log(engine,
         L"Training refused: samples of %d values (PlateWidth %d) do not fit a network of %d "
         L"inputs and %d outputs\n",
         length, engine.PlateWidth, inputs, outputs);
    return false;
  };
  return fits(engine.SampleLength()) &&
         std::all_of(samples.inputs.begin(), samples.inputs.end(),
                     [&](const Torv::AlignedFloatVector& sample) { return fits(sample.size()); });
}

// The search for the parameters would stop in the header, and the model would never load again.
bool check_type_name(Engine& engine) {
  const std::string_view head(Torv::NN::kBlockHead.data(), Torv::NN::kBlockHead.size());
  if (engine.DataType.find(head) == std::string::npos) return true;
  _log(engine, L"Training refused: DataType %s reads as a parameter block\n", engine.DataType);
  return false;
}

Status no_data(Engine& engine) {
  _log(engine, L"No data for training");
  return Status::FileError;
}

template <class String>
Status samples_of_list(Engine& engine, const String& listPath,
                       Status (*extract)(Engine&, const PicturePairs<String>&, Samples&),
                       Samples& samples) {
  PicturePairs<String> pairs;
  if (const Status status = _read_list(engine, listPath, pairs); status != Status::Ok)
    return status;
  Status status = Status::BadInput;
  if (!pairs.rawPaths.empty()) {
    if (!check_settings(engine)) return Status::BadInput;
    if (kIsNarrow<String>) _log(engine, L"Start extract features:\n");
    status = extract(engine, pairs, samples);
  }
  if (status != Status::Ok) {
    _log(engine, L"_extract_train_fc_data failed\n");
    return status;
  }
  return samples.inputs.empty() && !engine.Handshake.StopRequest ? no_data(engine) : Status::Ok;
}

// Settings carry over from list to list. A list that is missing or has no pair is passed over.
Status samples_of_set(Engine& engine, const std::wstring& setPath, Samples& samples) {
  std::vector<std::wstring> listPaths;
  if (_read_train_list_set(engine, setPath, listPaths) != Status::Ok) return Status::FileError;
  for (const std::wstring& listPath : listPaths) {
    PicturePairs<std::wstring> pairs;
    const Status status = _read_train_list(engine, listPath, pairs);
    if (status == Status::CannotOpen) continue;
    const bool hasPairs = !pairs.rawPaths.empty();
    if (status != Status::Ok || (hasPairs && !check_settings(engine))) return Status::BadInput;
    if (!hasPairs || _extract_train_fc_data(engine, pairs, samples) != Status::Ok) {
      _log(engine, L"_extract_train_fc_data failed for %s\n", listPath);
    }
  }
  if (samples.inputs.empty()) return no_data(engine);
  return check_settings(engine) ? Status::Ok : Status::BadInput;
}

// False for a file that may be a model and cannot be continued. One without learned parameters
// begins a new model, with as much of its structure as loads.
bool load_existing_model(Engine& engine, const std::wstring& path) {
  const StoredModel stored = _examine_model_file(path);
  if (stored == StoredModel::Missing) return true;
  if (stored != StoredModel::Unreadable && _load_net(engine, path, path) == Status::Ok) return true;
  engine.Trainer.reset();  // It was made before the list could set its learning rate.
  if (stored == StoredModel::WithoutParameters) return true;
  _log(engine, L"Training refused: %s does not load, and is left as it is\n", path);
  return false;
}

// Makes the network if there is none, and begins the model file once nothing can refuse the
// training any more. Returns the model's structure.
template <class String>
std::optional<std::string> prepare_model(Engine& engine, const Samples& samples,
                                         const String& modelPath, const String& outputPath) {
  std::optional<std::string> structure = _model_structure(engine);
  if (structure && !(check_fit(engine, samples) && check_type_name(engine))) return {};
  if (!structure || !platform::CanReplaceFile(outputPath) ||
      !_begin_model_file(*structure, modelPath)) {
    _log(engine, L"Training failed: cannot write the model file %s\n", outputPath);
    return {};
  }
  _create_trainer(engine);
  return structure;
}

Status train_and_save(Engine& engine, const Samples& samples, const std::string& structure,
                      ModelRollback& rollback) {
  const Status status = _train_epochs(engine, samples, structure);
  // A new network that has not seen one epoch is saved, but does not displace a working model.
  if (status != Status::Ok || !engine.NetworkLearned) return status;
  // As loading the file would. An earlier model's limits would spoil the counts with this one, and
  // the last list's plate width would keep a micro model from estimating the pitch.
  engine.PlateWidth = engine.ModelPlateWidth();
  engine.SetPitch(engine.PlateWidth);
  return rollback.DismissIfOk(status);
}

// What a list and a list set share. `gather` reads the one or the other.
template <class Gather>
Status train_wide(Engine& engine, bool micro, const std::wstring& listPath,
                  const std::wstring& modelPath, const std::wstring& outputPath, Gather gather) {
  const TrainingHandshake::Running running(engine.Handshake);
  ModelRollback rollback(engine);
  engine.MicroMode = micro;
  _log_opening(engine, listPath, outputPath);
  engine.ModelPath = modelPath;
  engine.OutputModelPath = outputPath;
  engine.Network.reset();
  engine.NetworkLearned = false;
  engine.Trainer.reset();
  if (!load_existing_model(engine, outputPath)) return Status::FileError;

  Samples samples;
  if (const Status status = gather(samples); status != Status::Ok) return status;
  if (engine.DebugMode) _save_fc_train_data(samples);

  const auto structure = prepare_model(engine, samples, modelPath, outputPath);
  if (!structure) return Status::FileError;
  _log(engine, kNewFileMessage, modelPath);
  if (engine.PrintModelInfo) _print_model_info(engine, modelPath);
  return train_and_save(engine, samples, *structure, rollback);
}

}  // namespace

Status _train_fc(Engine& engine, const std::wstring& listPath, const std::wstring& modelPath,
                 const std::wstring& outputPath) {
  if (_is_list_set(listPath)) return _train_fc_list_set(engine, listPath, modelPath, outputPath);
  return train_wide(engine, false, listPath, modelPath, outputPath, [&](Samples& samples) {
    return samples_of_list(engine, listPath, _extract_train_fc_data, samples);
  });
}

Status _train_fc_list_set(Engine& engine, const std::wstring& setPath,
                          const std::wstring& modelPath, const std::wstring& outputPath) {
  return train_wide(engine, true, setPath, modelPath, outputPath,
                    [&](Samples& samples) { return samples_of_set(engine, setPath, samples); });
}

Status _train_fc_a(Engine& engine, const std::string& listPath, const std::string& modelPath,
                   const std::string& outputPath) {
  const TrainingHandshake::Running running(engine.Handshake);
  ModelRollback rollback(engine);
  engine.MicroMode = false;
  _log_opening(engine, listPath, outputPath);
  engine.NarrowModelPath = modelPath;
  engine.NarrowOutputModelPath = outputPath;
  engine.OutputModelPath.clear();  // It would have this model saved over an earlier one.
  // A second load replaces the network and leaves the first one's trainer.
  if (engine.Trainer && engine.Trainer->Network() != engine.Network) engine.Trainer.reset();

  _log(engine, L"Read data from data_list_path:\n");
  Samples samples;
  const Status status = samples_of_list(engine, listPath, _extract_train_fc_data_a, samples);
  if (status != Status::Ok) return status;
  if (engine.DebugMode) {
    _log(engine, L"Save training data:\n");
    _save_fc_train_data(samples);
  }

  _log(engine, L"Creating network:\n");
  const auto structure = prepare_model(engine, samples, modelPath, outputPath);
  if (!structure) return Status::FileError;
  if (engine.PrintModelInfo) _print_model_info(engine, platform::FromUtf8(modelPath));
  _log(engine, L"Start train:\n");
  if (engine.Handshake.StopRequest) return rollback.DismissIfOk(Status::Ok);
  return train_and_save(engine, samples, *structure, rollback);
}

}  // namespace kro
