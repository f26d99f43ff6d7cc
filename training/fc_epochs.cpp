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

// The targets lie in 0..1, so no output in that range costs more than half of this.
constexpr float kMostSoundCost = 1;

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

// False when the training has diverged. An epoch that costs too much may be made good by a later
// one, but its parameters are never saved.
bool run_epochs(Engine& engine, SampleOrder& order) {
  bool sound = engine.Network->HasFiniteParameters();  // Without an epoch they stay as they are.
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
    sound = cost <= kMostSoundCost;
    if (engine.MaxErrorRate > cost) {
      if (!sound) break;
      _log(engine, L" ==> Epsilon %f < %f\n ==> Completed!\n", cost, engine.MaxErrorRate);
      _log(engine, L"Training DONE after iteration: %d", epoch);
      break;
    }
    if (sound && epoch % kSnapshotInterval == 0) save_snapshot(engine, epoch);
  }
  return sound;
}

// Leaves nothing of the failure for the next training to go on from.
Status give_up(Engine& engine) {
  const float rate = engine.Trainer->Optimizer().GetLearningRate();
  engine.LearningRate = EngineSettings().LearningRate;
  engine.Network.reset();
  engine.Trainer.reset();
  _log(engine,
       L"Training failed: diverged at LearningRate %f (the last cost is above 1, or a value is not "
       L"finite); nothing is saved\n",
       rate);
  return Status::BadInput;
}

}  // namespace

Status _train_epochs(Engine& engine, const Samples& samples, const std::string& structure) {
  SampleOrder order;
  for (size_t i = 0; i < samples.inputs.size(); ++i) order.Add(samples, i);
  platform::SeedRandom(static_cast<uint32_t>(platform::CurrentTime()));
  if (!run_epochs(engine, order)) return give_up(engine);
  const std::string path = output_path(engine);
  if (!_save_model(engine, structure, path)) {
    _log(engine, L"Training failed: cannot save the model to %ls\n", path);
    return Status::FileError;
  }
  _log(engine, L"Saved output model ==> %ls\n", path);
  return Status::Ok;
}

}  // namespace kro
