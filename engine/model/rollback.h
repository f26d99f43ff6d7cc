#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "nn/layer.h"

namespace kro {

// Unless it is dismissed, puts back the network, parameters and settings that the engine had when
// this was made. A failed load or training so leaves no half-made model to count with.
class ModelRollback {
 public:
  explicit ModelRollback(Engine& engine);
  ~ModelRollback();
  ModelRollback(const ModelRollback&) = delete;
  ModelRollback& operator=(const ModelRollback&) = delete;

  void Dismiss() { dismissed_ = true; }

  // For the way out: dismisses when `status` is Ok, and passes it on.
  Status DismissIfOk(Status status) {
    if (status == Status::Ok) Dismiss();
    return status;
  }

 private:
  Engine& engine_;
  EngineSettings settings_;
  std::shared_ptr<Torv::NN::NeuralNetwork> network_;
  bool learned_;
  std::vector<std::pair<Torv::NN::ITrainableLayer*, Torv::AlignedFloatVector>> parameters_;
  bool dismissed_ = false;
};

}  // namespace kro
