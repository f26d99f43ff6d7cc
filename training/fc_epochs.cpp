#include "training/fc_epochs.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/model/network_setup.h"
#include "nn/network_training.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace kro {
namespace {

constexpr int kSnapshotInterval = 100;

// In UTF-8. Only the narrow trainer leaves the wide path empty.
std::string output_path(const Engine& engine) {
  return engine.OutputModelPath.empty() ? engine.NarrowOutputModelPath
                                        : platform::ToUtf8(engine.OutputModelPath);
}

void save_snapshot(Engine& engine, int64_t epoch) {
  const std::string path = output_path(engine) + std::to_string(epoch);
  const std::optional<std::string> structure = _model_structure(engine);
  const bool saved = structure && _save_model(engine, *structure, path);
  _log(engine, saved ? L"[Snapshot] ==> %ls \n" : L"Snapshot failed: cannot write %ls\n", path);
}

// An epoch trains only the first five batches, so the shuffle decides which samples it sees.
// One draw alone would reach no farther than sample 32767.
float train_epoch(Engine& engine, SampleOrder& order) {
  Torv::NN::ShuffleSamples(order.inputs, order.targets, order.inputs.size() / 2,
                           [] { return platform::Random() * platform::Random(); });
  return engine.Trainer->TrainEpoch(order.inputs, order.targets, engine.BatchSize);
}

// False when the training has diverged.
bool run_epochs(Engine& engine, SampleOrder& order) {
  for (int64_t epoch = 1; engine.Iterations < 0 || epoch <= engine.Iterations; ++epoch) {
    if (engine.Handshake.StopRequest) break;
    const platform::Stopwatch stopwatch;
    const float cost = train_epoch(engine, order);
    if (engine.Trainer->MetNonFiniteCost() || !std::isfinite(cost) ||
        !engine.Network->HasFiniteParameters()) {
      return false;
    }
    engine.NetworkLearned = true;
    _log(engine, L"[Epoch %d/%d] error_rate=%.4f %% - process_time=%llums\n", epoch,
         engine.Iterations, cost * 100, stopwatch.Milliseconds());
    if (engine.MaxErrorRate > cost) {
      _log(engine, L" ==> Epsilon %f < %f\n ==> Completed!\n", cost, engine.MaxErrorRate);
      _log(engine, L"Training DONE after iteration: %d", epoch);
      break;
    }
    if (epoch % kSnapshotInterval == 0) save_snapshot(engine, epoch);
  }
  return engine.Network->HasFiniteParameters();  // Without an epoch they are the loaded ones.
}

}  // namespace

Status _train_epochs(Engine& engine, const Samples& samples, const std::string& structure) {
  SampleOrder order;
  for (size_t i = 0; i < samples.inputs.size(); ++i) order.Add(samples, i);
  platform::SeedRandom(static_cast<uint32_t>(platform::CurrentTime()));
  if (!run_epochs(engine, order)) {
    _log(engine, L"Training failed: a cost or a parameter is not finite; nothing is saved\n");
    return Status::BadInput;
  }
  const std::string path = output_path(engine);
  if (!_save_model(engine, structure, path)) {
    _log(engine, L"Training failed: cannot save the model to %ls\n", path);
    return Status::FileError;
  }
  _log(engine, L"Saved output model ==> %ls\n", path);
  return Status::Ok;
}

}  // namespace kro
