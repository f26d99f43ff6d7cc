#pragma once

#include <string>

#include "engine/core/engine.h"
#include "training/samples.h"

namespace kro {

// Trains the engine's Network until Iterations, convergence or a stop request, with a snapshot
// every 100 epochs, and saves it behind `structure` at the engine's output path. A cost or a
// parameter that is not finite gives BadInput and saves nothing; a failed save gives FileError.
Status _train_epochs(Engine& engine, const Samples& samples, const std::string& structure);

}  // namespace kro
