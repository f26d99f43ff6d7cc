/*
 * Logs a summary of the engine's network and training settings. It walks the layer list once,
 * taking even positions as layers and odd ones as their activations, and looks up the text for
 * each type in a table. It changes no setting and also works without a network.
 */
#include <span>

#include "engine/core/log.h"
#include "engine/model/network_setup.h"
#include "nn/neural_network.h"

namespace kro {
namespace {

using Torv::NN::ILayer;
using Torv::NN::LayerType;

// The order must follow the LayerType codes from FullyConnected on, as log_type uses the distance
// from that code as the index.
constexpr const wchar_t* kLayerLines[] = {
    L"\tLayer Type: Full Connected\n", L"\tLayer Type: Convolution\n",
    L"\tLayer Type: RecurrentBasic\n", L"\tLayer Type: RecurrentLSTM\n",
    L"\tLayer Type: RecurrentGRU\n"};
constexpr const wchar_t* kActivationLines[] = {
    L"Activation functin: Sigmoid\n",   L"Activation functin: Tanh\n",
    L"Activation functin: Relu\n",      L"Activation functin: LeakyRelu\n",
    L"Activation functin: Elu\n",       L"Activation functin: Softmax\n",
    L"Activation functin: LogSoftmax\n"};

// `lines` are those of the codes from `first` on; any other type gets no line.
void log_type(Engine& engine, LayerType type, LayerType first,
              std::span<const wchar_t* const> lines) {
  // Unsigned, so that a code below `first` wraps to a huge index and fails the same test as one
  // past the end.
  const uint32_t index = static_cast<uint32_t>(type) - static_cast<uint32_t>(first);
  if (index < lines.size()) _log(engine, lines[index]);
}

}  // namespace

void _print_model_info(Engine& engine, const std::wstring& modelPath) {
  const size_t count = engine.Network ? engine.Network->GetLayerCount() : 0;
  _log(engine, L"Model Path: %s\n", modelPath);
  // The default network has 5 entries, three layers and two activations: 5 / 2 + 1 = 3.
  _log(engine, L"Number of layer: %d\n", count / 2 + 1);
  // Layers and their activations are taken to alternate.
  for (size_t i = 0; i < count; ++i) {
    const ILayer& layer = *engine.Network->Layers()[i];
    if (i % 2 == 0) {
      _log(engine, L"Layer: %d\n", i / 2 + 1);
      // Inputs in the first half and outputs after it: with 5 entries of default width w,
      // positions 0, 2 and 4 give w, 2w and w.
      _log(engine, L"\tNumber of node: %d\n",
           i <= count / 2 ? layer.inputCount : layer.outputCount);
      log_type(engine, layer.type, LayerType::FullyConnected, kLayerLines);
    } else {
      log_type(engine, layer.type, LayerType::Sigmoid, kActivationLines);
    }
  }
  _log(engine, L"Plate Type: %s\n", engine.DataType);
  _log(engine, L"Iterations: %d\n", engine.Iterations);
  _log(engine, L"Batch size: %d\n", engine.BatchSize);
  _log(engine, L"Max error rate: %f\n", engine.MaxErrorRate);
  _log(engine, L"Learning rate: %f\n", engine.LearningRate);
}

}  // namespace kro
