/*
 * Copies the engine's settings and each trainable layer's parameters at construction, and puts
 * them back at destruction unless dismissed. With no learned network at the start there is nothing
 * to put back, so the engine's network is dropped only when its parameters are no longer finite.
 */
#include "engine/model/rollback.h"

#include "nn/neural_network.h"

namespace kro {

ModelRollback::ModelRollback(Engine& engine)
    : engine_(engine), settings_(static_cast<const EngineSettings&>(engine)) {
  if (!engine.NetworkLearned) return;
  network_ = engine.Network;
  for (const auto& layer : network_->Layers()) {
    if (!layer->IsTrainable()) continue;
    auto* trainable = static_cast<Torv::NN::ITrainableLayer*>(layer.get());
    parameters_.emplace_back(trainable, trainable->GetParameters());
  }
}

ModelRollback::~ModelRollback() {
  if (dismissed_) return;
  engine_.NetworkLearned = network_ != nullptr;
  if (network_) {
    Restore();
  } else if (engine_.Network && !engine_.Network->HasFiniteParameters()) {
    engine_.Network.reset();  // No training could go on from there.
    engine_.Trainer.reset();
  }
}

void ModelRollback::Restore() {
  // The present rate and batch size go into the copy first, because the assignment below
  // overwrites the engine's.
  settings_.LearningRate = engine_.LearningRate;
  settings_.BatchSize = engine_.BatchSize;
  static_cast<EngineSettings&>(engine_) = std::move(settings_);
  for (const auto& [layer, parameters] : parameters_) layer->SetParameters(parameters);
  engine_.Network = std::move(network_);
  engine_.Trainer.reset();  // Its momentum belongs to the failure. The next training makes one.
}

}  // namespace kro
