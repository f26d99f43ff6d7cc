/*
 * Trains a small convolutional network to turn a whole profile into a curve of humps, and prints
 * the cost of each epoch. Each picture pair fills one slot of inputs and targets, the slots are
 * dumped, and those that share the first usable width go on to training. The network lives only as
 * long as the run over the epochs, so nothing of it outlasts the call. The narrow form goes
 * through the same reading, dump and checks, but ends before a network is made.
 */
#include "training/cnv_trainer.h"

#include "engine/model/rollback.h"
#include "nn/activations.h"
#include "nn/batch_normalization.h"
#include "nn/convolution_layer.h"
#include "nn/network_training.h"
#include "platform/random.h"
#include "training/humps.h"
#include "training/pairs.h"

namespace kro {
namespace {

using namespace Torv::NN;

constexpr size_t kFilters = 10;
constexpr int kEpochs = 10;
constexpr float kLearningRate = 0.005f;

template <class String>
Status extract(Engine& engine, const PicturePairs<String>& pairs, Samples& samples) {
  // One slot for each pair is made up front, because the reader hands over pairs by index. A pair
  // that it skips leaves its slot empty, and whatever the caller had in `samples` is replaced.
  samples.inputs.assign(pairs.rawPaths.size(), {});
  samples.targets.assign(pairs.rawPaths.size(), {});
  return _read_pairs(engine, pairs, kUnstoppableReading<String>, [&](const LabelledProfile& pair) {
    Torv::AlignedFloatVector& input = samples.inputs[pair.index];
    input.assign(pair.profile.begin(), pair.profile.end());
    _make_cnv_target(engine, pair.centres, input, samples.targets[pair.index], engine.PlateWidth);
  });
}

// The network takes one width: that of the first usable pair.
SampleOrder usable_samples(Engine& engine, Sink sink, const Samples& samples) {
  SampleOrder order;
  for (size_t i = 0; i < samples.inputs.size(); ++i) {
    const size_t width = samples.inputs[i].size();
    // Widths of 0, 640, 640 and 512 keep the second and third pair and report the first and
    // fourth. An empty input cannot set the width, since the size is tested first.
    if (width > 0 && (order.inputs.empty() || width == order.inputs[0]->size())) {
      order.Add(samples, i);
    } else {
      _report(engine, sink, L"Pair %d is left out: it is unusable or of another width\n", i + 1);
    }
  }
  return order;
}

std::shared_ptr<NeuralNetwork> make_network(size_t width, size_t plateWidth) {
  // The positions at which the kernel fits: 92 for a width of 100 and a plateWidth of 9. The
  // subtraction is unsigned, so plateWidth must not exceed the width; the caller checks this.
  const size_t outputs = width - plateWidth + 1;
  auto network = std::make_shared<NeuralNetwork>();
  network->AddLayer(std::make_shared<ConvolutionLayer>(width, 1, 1, plateWidth, 1, kFilters));
  network->AddLayer(std::make_shared<ReLuActivation>());
  // A kernel of one column merges the ten filter channels into a single value for each position.
  network->AddLayer(std::make_shared<ConvolutionLayer>(outputs, 1, kFilters, 1, 1, 1));
  network->AddLayer(std::make_shared<ReLuActivation>());
  network->AddLayer(std::make_shared<BatchNormalization>(outputs, 1, 1));
  return network;
}

void run_epochs(SampleOrder& order, size_t plateWidth) {
  Training::NetworkTraining trainer(
      make_network(order.inputs[0]->size(), plateWidth),
      std::make_shared<Training::NesterovMomentumOptimizer>(kLearningRate),
      std::make_shared<Training::MSECost>());
  for (int epoch = 1; epoch <= kEpochs; ++epoch) {
    // Half the size alone would be 0 for a single sample; the added 1 keeps the count positive.
    ShuffleSamples(order.inputs, order.targets, order.inputs.size() / 2 + 1, platform::Random);
    // The batch size is the number of samples, so the whole set goes into one batch.
    const float cost = trainer.TrainEpoch(order.inputs, order.targets, order.inputs.size());
    platform::Print(platform::Format("Cost[%d] %.04f\n", epoch, cost));
  }
}

template <class String>
Status train(Engine& engine, const String& listPath,
             Status (*extractSamples)(Engine&, const PicturePairs<String>&, Samples&)) {
  ModelRollback rollback(engine);
  PicturePairs<String> pairs;
  if (const Status status = _read_list(engine, listPath, pairs); status != Status::Ok)
    return status;
  if (pairs.rawPaths.empty()) return Status::BadInput;
  Samples samples;
  if (const Status status = extractSamples(engine, pairs, samples); status != Status::Ok) {
    return status;
  }
  // Dumped before the checks below, so the samples are written even when the training is then
  // refused.
  _save_cnv_train_data(samples);

  SampleOrder order = usable_samples(engine, kProgressSink<String>, samples);
  if (order.inputs.empty()) return Status::BadInput;
  // Without this check the unsigned output count in make_network could wrap around.
  if (engine.PlateWidth < 1 || engine.PlateWidth > std::ssize(*order.inputs[0])) {
    _report(engine, kProgressSink<String>, L"PlateWidth %d does not fit pictures %d columns wide\n",
            engine.PlateWidth, order.inputs[0]->size());
    return Status::BadInput;
  }
  if (!kIsNarrow<String>) run_epochs(order, engine.PlateWidth);
  return rollback.DismissIfOk(Status::Ok);
}

}  // namespace

Status _train_cnv(Engine& engine, const std::wstring& listPath, const std::wstring&,
                  const std::wstring&) {
  return train(engine, listPath, _extract_train_cnv_data);
}

Status _train_cnv_a(Engine& engine, const std::string& listPath, const std::string&,
                    const std::string&) {
  return train(engine, listPath, _extract_train_cnv_data_a);
}

Status _extract_train_cnv_data(Engine& engine, const PicturePairs<std::wstring>& pairs,
                               Samples& samples) {
  return extract(engine, pairs, samples);
}

Status _extract_train_cnv_data_a(Engine& engine, const PicturePairs<std::string>& pairs,
                                 Samples& samples) {
  return extract(engine, pairs, samples);
}

void _make_cnv_target(const Engine& engine, const std::vector<int>& centres,
                      const Torv::AlignedFloatVector& profile, Torv::AlignedFloatVector& target,
                      int kernelSize) {
  const int columns = static_cast<int>(profile.size());
  // The extraction runs before train checks PlateWidth, so a size below 1 can arrive here; it is
  // taken as 1 and gives no margin. A size of 9 gives 4, so 100 columns leave 92 targets, and
  // column 4 becomes target 0.
  const int margin = (std::max(kernelSize, 1) - 1) / 2;
  target.assign(std::max(columns - 2 * margin, 0), 0.0f);
  for (size_t i = 0; i + 1 < centres.size(); ++i) {
    auto hump = Hump::Between(centres[i], centres[i + 1], engine.PlateWidth, columns);
    if (!hump) continue;
    for (int x = hump->first; x <= hump->last; ++x) {
      // Drawn for every column of the hump, even those in the margin that are thrown away, so that
      // the value stays in step with x and a hump cut by the margin keeps its shape.
      const float value = hump->NextValue();
      if (x >= margin && x < columns - margin) target[x - margin] = value;
    }
  }
}

}  // namespace kro
