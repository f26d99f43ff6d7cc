#include "engine/model/layer_list.h"

#include "engine/core/log.h"
#include "nn/activations.h"
#include "nn/fully_connected_layer.h"
#include "nn/neural_network.h"
#include "platform/files.h"

namespace kro {
namespace {

using namespace Torv::NN;

// The most parameters of a network, and the most outputs of all its layers together.
constexpr int64_t kMostFloats = int64_t{1} << 26;

constexpr int32_t code(LayerType type) { return static_cast<int32_t>(type); }

// The list has no end mark, but a parameter block's magic reads as a code far outside this range.
bool is_type_code(int32_t type) { return type >= -10000 && type <= 10000; }

// Every other code stands for a fully-connected layer.
bool is_activation(int32_t type, Dialect dialect) {
  const LayerType last = dialect == Dialect::Older ? LayerType::Tanh : LayerType::LogSoftMax;
  return type >= code(LayerType::Sigmoid) && type <= code(last);
}

std::shared_ptr<ILayer> make_layer(const LayerTriple& triple, Dialect dialect) {
  switch (is_activation(triple.type, dialect) ? LayerType(triple.type)
                                              : LayerType::FullyConnected) {
    // clang-format off
    case LayerType::Sigmoid:    return std::make_shared<SigmoidActivation>();
    case LayerType::Tanh:       return std::make_shared<TanhActivation>();
    case LayerType::ReLu:       return std::make_shared<ReLuActivation>();
    case LayerType::LeakyReLu:  return std::make_shared<LeakyReLuActivation>();
    case LayerType::Elu:        return std::make_shared<EluActivation>();
    case LayerType::SoftMax:    return std::make_shared<SoftMaxActivation>();
    case LayerType::LogSoftMax: return std::make_shared<LogSoftMaxActivation>();
    // clang-format on
    default:
      return std::make_shared<FullyConnectedLayer>(triple.inputs, triple.outputs);
  }
}

// Follows a list layer by layer, so that a bad one is refused before anything is allocated for it.
class Budget {
 public:
  explicit Budget(Dialect dialect) : dialect_(dialect) {}

  bool Admits(const LayerTriple& layer) {
    if (!is_activation(layer.type, dialect_)) {
      if (layer.inputs < 1 || layer.outputs < 1) return false;
      parameters_ += (int64_t{layer.inputs} + 1) * layer.outputs;
      if (width_ == 0 || layer.inputs == width_) width_ = layer.outputs;  // Else it is dropped.
    }
    outputs_ += width_;
    return width_ > 0 && parameters_ <= kMostFloats && outputs_ <= kMostFloats;
  }

 private:
  Dialect dialect_;
  int64_t width_ = 0;  // Of the last layer kept; an activation cannot be the first.
  int64_t parameters_ = 0;
  int64_t outputs_ = 0;
};

void build_network(Engine& engine, const LayerList& list, Dialect dialect) {
  auto network = std::make_shared<NeuralNetwork>();
  for (const LayerTriple& triple : list) network->AddLayer(make_layer(triple, dialect));
  engine.Network = std::move(network);
  engine.NetworkLearned = false;
}

// Hidden layers of twice the width. An activation takes its size from the layer before it.
LayerList default_list(int width, bool extraHiddenLayer) {
  constexpr int32_t kDense = code(LayerType::FullyConnected);
  constexpr LayerTriple kTanh{code(LayerType::Tanh), 0, 0};
  const int hidden = _saturate(2 * int64_t{width});
  LayerList list{{kDense, width, hidden}, kTanh, {kDense, hidden, hidden}, kTanh};
  if (extraHiddenLayer) list.insert(list.end(), {{kDense, hidden, hidden}, kTanh});
  list.push_back({kDense, hidden, width});
  return list;
}

LayerList list_of(const NeuralNetwork& network) {
  LayerList list;
  for (const auto& layer : network.Layers()) {
    list.push_back({code(layer->type), static_cast<int32_t>(layer->inputCount),
                    static_cast<int32_t>(layer->outputCount)});
  }
  return list;
}

}  // namespace

bool _is_first_layer(const LayerTriple& triple) {
  return is_type_code(triple.type) && Budget(Dialect::Current).Admits(triple);
}

Status _read_layer_list(Engine& engine, FILE* file, Dialect dialect) {
  LayerList list;
  Budget budget(dialect);
  for (LayerTriple triple{}; platform::ReadValue(file, triple);) {
    if (dialect == Dialect::Current && !is_type_code(triple.type)) break;
    if (!budget.Admits(triple)) return Status::FileError;
    list.push_back(triple);
  }
  if (list.size() < 2 || std::ferror(file)) return Status::FileError;
  build_network(engine, list, dialect);
  for (size_t i = 0; i < list.size() && dialect == Dialect::Current; ++i) {
    _log(engine, L"Net params: %d --> %d, %d, %d", i, list[i].type, list[i].inputs,
         list[i].outputs);
  }
  return Status::Ok;
}

Status _write_layer_list(Engine& engine, FILE* file, int width, bool extraHiddenLayer) {
  const LayerList list =
      engine.Network ? list_of(*engine.Network) : default_list(width, extraHiddenLayer);
  if (!engine.Network) {
    Budget budget(Dialect::Current);
    for (const LayerTriple& triple : list) {
      if (!budget.Admits(triple)) return Status::BadInput;
    }
    build_network(engine, list, Dialect::Current);
  }
  return platform::WriteValues(file, list) ? Status::Ok : Status::FileError;
}

}  // namespace kro
