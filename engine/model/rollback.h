#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "nn/layer.h"

namespace kro {

// Unless it is dismissed, sees to it that a failed load or training leaves no half-made model to
// count with. A model that worked when this was made is put back, with all that its file had set.
// The learning rate and the batch size are no part of a model, and stay as the failure left them.
class ModelRollback {
 public:
  explicit ModelRollback(Engine& engine);
  ~ModelRollback();
  ModelRollback(const ModelRollback&) = delete;
  ModelRollback& operator=(const ModelRollback&) = delete;

  // For the way out: dismisses when `status` is Ok, and passes it on.
  Status DismissIfOk(Status status) {
    dismissed_ = status == Status::Ok;
    return status;
  }

 private:
  void Restore();

  Engine& engine_;
  EngineSettings settings_;
  std::shared_ptr<Torv::NN::NeuralNetwork> network_;  // Empty when no model worked.
  std::vector<std::pair<Torv::NN::ITrainableLayer*, Torv::AlignedFloatVector>> parameters_;
  bool dismissed_ = false;
};

}  // namespace kro
