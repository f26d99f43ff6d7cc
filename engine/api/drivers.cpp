/*
 * Turns the engine's NetworkKind into the right loader or trainer, and that function's Status into
 * the int that callers see. Loading goes through initialise, which guards the model in force while
 * a new one is read; training picks its function from a table indexed by the kind. The kind
 * therefore has to be set before either starts, which the entry points at the end do through
 * select. Wide and narrow paths take parallel routes that meet in shared templates.
 */
#include "engine/api/drivers.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/model/network_setup.h"
#include "engine/model/rollback.h"
#include "training/cluster_file.h"
#include "training/cluster_trainer.h"
#include "training/cnv_trainer.h"
#include "training/fc_trainer.h"

namespace kro {
namespace {

constexpr wchar_t kClustersFailed[] = L"Load trained data failed\n";
constexpr wchar_t kNetworkFailed[] = L"Load trained FC data failed\n";
constexpr wchar_t kPerceptronFailed[] = L"Load trained  FC CV data failed\n";
constexpr wchar_t kLoaded[] = L"Load trained data succeed\n";

// Gives FileError whatever status the loader returned.
Status load_failed(Engine& engine, Sink sink, const wchar_t* message) {
  _report(engine, sink, message);
  return Status::FileError;
}

template <class Load>
int initialise(Engine& engine, Load load) {
  // Made before load runs, because loading overwrites the engine's paths and model in place;
  // unless the status is Ok, the earlier model is to come back.
  ModelRollback rollback(engine);
  if (rollback.DismissIfOk(load()) != Status::Ok) return kFailure;
  gEngineInitialized = true;
  return kSuccess;
}

template <class String>
using Trainer = Status (*)(Engine&, const String&, const String&, const String&);

// `trainers` are those of the first three methods, in their order.
template <class String>
int train(Engine& engine, const std::array<Trainer<String>, 3>& trainers, const String& listPath,
          const String& modelPath, const String& outputPath) {
  platform::MakeStandardOutputUnbuffered();
  const auto kind = static_cast<size_t>(engine.NetworkKind);
  // A kind beyond the table fails before any trainer runs; FullyConnected is index 2 and takes the
  // third entry.
  if (kind >= trainers.size()) return kFailure;
  const Status status = trainers[kind](engine, listPath, modelPath, outputPath);
  if (status == Status::Ok) return kSuccess;
  // The int result cannot carry the status, so it is traced here.
  _trace(engine, L"Train Error code: %d", status);
  return kFailure;
}

Engine& select(Engine& engine, Method kind) {
  engine.NetworkKind = kind;
  return engine;
}

}  // namespace

Status _load_trained_data(Engine& engine, const std::wstring& structurePath,
                          const std::wstring& parameterPath) {
  engine.ModelPath = structurePath;
  engine.OutputModelPath = parameterPath;
  _log(engine, L"Loading training data\n");
  if (engine.NetworkKind == Method::Cluster) {
    if (_load_cluster_model(engine, structurePath, parameterPath, engine.Clusters) != Status::Ok) {
      return load_failed(engine, Sink::Log, kClustersFailed);
    }
  } else if (engine.NetworkKind == Method::FullyConnected) {
    if (_load_net(engine, structurePath, parameterPath) != Status::Ok) {
      return load_failed(engine, Sink::Log, kNetworkFailed);
    }
    // Here only a fully connected model has its details printed; the narrow form can print them
    // after any successful load.
    if (engine.PrintModelInfo) _print_model_info(engine, structurePath);
  }
  // Kinds other than the two above get here with nothing loaded, and that counts as a success.
  _log(engine, kLoaded);
  return Status::Ok;
}

Status _load_trained_data_a(Engine& engine, const std::string& structurePath,
                            const std::string& parameterPath) {
  engine.NarrowModelPath = structurePath;
  engine.NarrowOutputModelPath = parameterPath;
  _log(engine, L"Loading training data from model: %s", parameterPath);
  if (engine.NetworkKind == Method::Cluster) {
    if (_load_cluster_model_a(engine, structurePath, parameterPath, engine.Clusters) !=
        Status::Ok) {
      return load_failed(engine, Sink::StandardOutput, kClustersFailed);
    }
  } else if (engine.NetworkKind == Method::FullyConnected) {
    if (_load_net_a(engine, structurePath, parameterPath) != Status::Ok) {
      return load_failed(engine, Sink::StandardOutput, kNetworkFailed);
    }
  } else if (engine.NetworkKind != Method::Convolutional &&
             _load_mlp_model_a(engine, structurePath, parameterPath) != Status::Ok) {
    // Reached when the perceptron loader fails, which is tried for a kind that is none of the
    // three named above. A convolutional engine skips that loader and succeeds with nothing
    // loaded.
    return load_failed(engine, Sink::StandardOutput, kPerceptronFailed);
  }
  _report(engine, Sink::StandardOutput, kLoaded);
  if (engine.PrintModelInfo) _print_model_info(engine, platform::FromUtf8(structurePath));
  return Status::Ok;
}

int _init_engine(Engine& engine, const std::wstring& structurePath,
                 const std::wstring& parameterPath) {
  return initialise(engine,
                    [&] { return _load_trained_data(engine, structurePath, parameterPath); });
}

int _init_engine_a(Engine& engine, const std::string& structurePath,
                   const std::string& parameterPath) {
  return initialise(engine,
                    [&] { return _load_trained_data_a(engine, structurePath, parameterPath); });
}

int _train(Engine& engine, const std::wstring& listPath, const std::wstring& modelPath,
           const std::wstring& outputPath) {
  return train(engine, {_train_cluster, _train_cnv, _train_fc}, listPath, modelPath, outputPath);
}

int _train_a(Engine& engine, const std::string& listPath, const std::string& modelPath,
             const std::string& outputPath) {
  return train(engine, {_train_cluster_a, _train_cnv_a, _train_fc_a}, listPath, modelPath,
               outputPath);
}

int _stop_train(Engine& engine) {
  // A callback that stops at every message comes back here through the two lines below.
  thread_local bool stopping = false;
  // A nested call finds true and returns before Leave is built, so the flag stays set for the
  // outer call. The flag is the thread's own, so a stop from another thread still goes through.
  if (std::exchange(stopping, true)) return kSuccess;
  const struct Leave {
    // Runs on an exception from the callback as well; otherwise later stops on this thread would
    // do nothing.
    ~Leave() { stopping = false; }
  } leave;

  _log(engine, L"Request to stop the training progress...");
  engine.Handshake.Stop();
  _log(engine, L"Training stopped");
  return kSuccess;
}

// One file serves as both structure and parameters. The path must not be null, as it becomes a
// std::string.
int _init_cluster_entry(Engine& engine, const char* modelPath) {
  return _init_engine_a(select(engine, Method::Cluster), modelPath, modelPath);
}

int _init_fc_entry(Engine& engine, const char* modelPath) {
  return _init_engine_a(select(engine, Method::FullyConnected), modelPath, modelPath);
}

// The trainer gets the same path for its model and its output.
int _train_cluster_entry(Engine& engine, const char* listPath, const char* modelPath) {
  return _train_a(select(engine, Method::Cluster), listPath, modelPath, modelPath);
}

int _train_fc_entry(Engine& engine, const char* listPath, const char* modelPath) {
  return _train_a(select(engine, Method::FullyConnected), listPath, modelPath, modelPath);
}

}  // namespace kro
