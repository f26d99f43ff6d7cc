#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include <opencv2/core/types.hpp>

#include "engine/core/numbers.h"
#include "engine/core/weights.h"

namespace kro {

// The samples that a micro network takes and gives, and the most that a macro network is fed.
// It is also the plate width of every micro model, and so the sign to estimate the pitch.
inline constexpr int kNetworkWindow = 60;

// Where the training target has its humps.
enum class TargetLayout {
  BetweenCentres = 0,  // From the middle of one marked gap to the middle of the next.
  BetweenBands = 1,    // From the end of one marked gap to the start of the next.
  FeatureMaps = 2,     // Nowhere; in micro mode the inputs are clustered instead.
};

// What training lists, model files and counts change.
struct EngineSettings {
  // The pitch (one sheet and its gap) in pixels of the working picture. A limit that is not
  // positive has the next count estimate both, at the cost of an autocorrelation.
  int MinPlateWidth = 0;
  int MaxPlateWidth = 0;
  // The counted region, in pixels of the current pass.
  cv::Rect Roi;
  // The pitch in pixels that the model was trained for; -1 before any list or model.
  int PlateWidth = -1;
  // The model's free-text name, in UTF-8.
  std::string DataType;
  // Samples in a mini-batch. An epoch trains five batches at most, so this sets its time.
  int BatchSize = 1024;
  // The most epochs of a training; negative for no limit.
  int Iterations = 10000;
  // A training ends when an epoch's mean cost falls below this.
  float MaxErrorRate = 0.0005f;
  // Read once, when the trainer object is made.
  float LearningRate = 0.01f;
  // Stored in legacy model files; no optimizer reads it.
  float Momentum = 0.0f;
  // The window length in columns for a plate width.
  int (*WindowLengthFn)(int plateWidth) = _same_width;
  // The training target at offset i of a sheet n columns wide.
  double (*TargetShapeFn)(int n, int i) = _half_sine_weight;
  // A third hidden layer in the default network, at one and a half times the work.
  bool ExtraHiddenLayer = false;
  // Every window is resampled to kNetworkWindow samples, so that one model serves any pitch.
  bool MicroMode = true;
  TargetLayout TargetMode = TargetLayout::BetweenBands;

  // Sets the limits to `pitch` and `pitch` + 1.
  void SetPitch(int pitch) {
    MinPlateWidth = pitch;
    MaxPlateWidth = _saturate(int64_t{pitch} + 1);
  }
  // The plate width that a model file records.
  int ModelPlateWidth() const { return MicroMode ? kNetworkWindow : PlateWidth; }
  // The values in a training sample, and so the width of a new network.
  int SampleLength() const {
    return MicroMode ? kNetworkWindow : std::min(WindowLengthFn(PlateWidth), kNetworkWindow);
  }
  bool HasPitch() const { return MinPlateWidth > 0 && MaxPlateWidth > 0; }
  int MeanPlateWidth() const {
    return static_cast<int>((int64_t{MinPlateWidth} + MaxPlateWidth) / 2);
  }
};

}  // namespace kro
