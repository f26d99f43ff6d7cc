#pragma once

#include <string>

#include "engine/core/engine.h"
#include "training/samples.h"

namespace kro {

// Trains the engine's Network until Iterations, convergence or a stop request, with a snapshot
// every 100 epochs, and saves it behind `structure` at the engine's output path. A failed save
// gives FileError. A last cost above 1, or a cost or a parameter that is not finite, gives
// BadInput: then nothing is saved, the Network is dropped and LearningRate goes back to its
// default.
Status _train_epochs(Engine& engine, const Samples& samples, const std::string& structure);

}  // namespace kro
