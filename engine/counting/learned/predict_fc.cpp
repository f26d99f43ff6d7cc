// Slides a window over the profile, runs the network on each position, and gives every column the
// mean of the windows that cover it.

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/counting/learned/resample.h"
#include "nn/network_inference.h"
#include "nn/neural_network.h"

namespace kro {
namespace {

// Runs one window after another through the same buffers.
class WindowPredictor {
 public:
  explicit WindowPredictor(const Engine& engine)
      : micro_(engine.MicroMode),
        inference_(engine.Network),
        input_(std::max<size_t>(kNetworkWindow, engine.Network->GetInputCount())),
        output_(kNetworkWindow) {}

  // As long as the window. A network of another size gets zeros for the inputs that the window
  // lacks, and its missing outputs count as zeros.
  const Curve& Predict(Values window) {
    (micro_ ? _resample_to_input_micro : _resample_to_input)(window, resampled_);
    std::copy(resampled_.begin(), resampled_.end(), input_.begin());
    inference_.Compute(input_, output_);
    result_.resize(window.size());
    (micro_ ? _resample_from_input_micro : _resample_from_input)(output_, result_);
    result_.resize(window.size());
    return result_;
  }

 private:
  bool micro_;
  Torv::NN::NetworkInference inference_;
  Torv::AlignedFloatVector input_;
  Torv::AlignedFloatVector output_;
  Curve resampled_;
  Curve result_;
};

// A model of the micro plate width follows the pitch that was just estimated.
int window_length(const Engine& engine) {
  const int length = engine.WindowLengthFn(engine.PlateWidth);
  return length == kNetworkWindow ? engine.WindowLengthFn(engine.MeanPlateWidth()) : length;
}

}  // namespace

Status Engine::_predict_fc(const Curve& profile, Curve& out) const {
  const int n = static_cast<int>(profile.size());
  const int length = window_length(*this);
  out.assign(n, 0.0f);
  if (length < 1 || length > n) return Status::Ok;

  WindowPredictor predictor(*this);
  const int lastStart = n - length;
  for (int start = 0; start <= lastStart; ++start) {
    const Curve& result = predictor.Predict(Values(profile).subspan(start, length));
    for (int i = 0; i < length; ++i) out[start + i] += result[i];
  }
  for (int i = 0; i < n; ++i) {
    out[i] /= static_cast<float>(std::min(i, lastStart) - std::max(0, i - length + 1) + 1);
  }
  return Status::Ok;
}

}  // namespace kro
