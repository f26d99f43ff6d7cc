/*
 * Cuts labelled profiles into pairs of input and target windows for the fully-connected network.
 * For each pair of pictures a target curve as long as the profile is built from the centres or
 * bands, and both curves then go through the same scaling and slicing, so that equal indexes in
 * `inputs` and `targets` cover the same columns. A second builder makes its targets from humps
 * limited by PlateWidth and slices them without resampling.
 */
#include "training/fc_samples.h"

#include "engine/counting/learned/resample.h"
#include "training/cluster_learners.h"
#include "training/humps.h"
#include "training/pairs.h"

namespace kro {
namespace {

constexpr float kFeatureMapErrorRate = 0.005f;

Curve target_curve(const Engine& engine, const std::vector<int>& centres,
                   const std::vector<GroundTruthBand>& bands, size_t columns) {
  Curve target(columns);
  // Fills the columns from `first` up to but not including `end`: centres 10 and 14 give columns
  // 10 to 13, with offsets 0 to 3 in a hump of length 4. Nothing is laid when `end` is not past
  // `first`. The ends must lie within the curve.
  const auto lay_hump = [&](int first, int end) {
    for (int x = first; x < end; ++x) {
      target[x] = static_cast<float>(engine.TargetShapeFn(end - first, x - first));
    }
  };
  for (size_t i = 0; i + 1 < centres.size(); ++i) {
    // In any other mode neither line applies and the curve stays 0. BetweenBands needs a band for
    // each centre, as both are read by the same index.
    if (engine.TargetMode == TargetLayout::BetweenCentres) lay_hump(centres[i], centres[i + 1]);
    if (engine.TargetMode == TargetLayout::BetweenBands)
      lay_hump(bands[i].last, bands[i + 1].first);
  }
  return target;
}

void append_windows(Values curve, size_t length, std::vector<Torv::AlignedFloatVector>& list) {
  Curve window;
  // Moves on by one column at a time, so 100 values and a length of 20 give 81 windows. A curve
  // shorter than the length gives none.
  for (size_t start = 0; start + length <= curve.size(); ++start) {
    _resample_to_input(curve.subspan(start, length), window);
    list.emplace_back(window.begin(), window.end());
  }
}

Curve scaled_to_micro(const Curve& curve, size_t windowLength) {
  const auto resample = windowLength > kNetworkWindow ? _resample_shrink : _resample_stretch;
  Curve scaled;
  // Multiplying before the integer division keeps the rounding small: with a windowLength of twice
  // kNetworkWindow, 301 values become 150. A curve at least windowLength long is given a size of
  // at least kNetworkWindow, enough for one window.
  resample(curve, curve.size() * kNetworkWindow / windowLength, scaled);
  return scaled;
}

template <class String>
Status extract(Engine& engine, const PicturePairs<String>& pairs, Samples& samples) {
  const PairReading reading{.progress = Sink::Log, .mismatch = Sink::Log, .stoppable = true};
  return _read_pairs(engine, pairs, reading, [&](const LabelledProfile& pair) {
    // The status is not passed on, so a pair without centres adds no samples and the reading
    // continues.
    _build_fc_samples(engine, pair.centres, pair.bands, pair.profile, samples,
                      engine.WindowLengthFn(engine.PlateWidth));
  });
}

}  // namespace

Status _extract_train_fc_data(Engine& engine, const PicturePairs<std::wstring>& pairs,
                              Samples& samples) {
  return extract(engine, pairs, samples);
}

Status _extract_train_fc_data_a(Engine& engine, const PicturePairs<std::string>& pairs,
                                Samples& samples) {
  return extract(engine, pairs, samples);
}

Status _build_fc_samples(Engine& engine, const std::vector<int>& centres,
                         const std::vector<GroundTruthBand>& bands, const Curve& profile,
                         Samples& samples, int windowLength) {
  if (centres.empty() || windowLength < 1) return Status::BadInput;
  // A profile too short for one window is no error; it just adds nothing.
  if (std::ssize(profile) < windowLength) return Status::Ok;
  const Curve target = target_curve(engine, centres, bands, profile.size());
  if (!engine.MicroMode) {
    append_windows(profile, windowLength, samples.inputs);
    append_windows(target, windowLength, samples.targets);
    return Status::Ok;
  }
  append_windows(scaled_to_micro(profile, windowLength), kNetworkWindow, samples.inputs);
  append_windows(scaled_to_micro(target, windowLength), kNetworkWindow, samples.targets);
  if (engine.TargetMode == TargetLayout::FeatureMaps) {
    _learn_feature_maps(samples.inputs, kFeatureMapErrorRate, engine.MessageCallback,
                        &engine.Handshake.StopRequest);
  }
  return Status::Ok;
}

Status _make_half_sine_targets(const Engine& engine, const std::vector<int>& centres,
                               const Curve& profile, Samples& samples, int kernelSize) {
  if (kernelSize < 1) return Status::BadInput;
  const int columns = static_cast<int>(profile.size());
  const int margin = (kernelSize - 1) / 2;
  Curve target(std::max(columns - 2 * margin, 0));
  for (size_t i = 0; i + 1 < centres.size() && !engine.Handshake.StopRequest; ++i) {
    auto hump = Hump::Between(centres[i], centres[i + 1], engine.PlateWidth, columns);
    if (!hump) continue;
    // A hump that begins in the margin starts afresh behind it.
    for (int x = std::max(hump->first, margin); x <= hump->last && x < columns - margin; ++x) {
      target[x - margin] = hump->NextValue();
    }
  }
  // With 100 columns and a kernelSize of 9 the margin is 4 and the target has 92 values, which
  // gives 84 windows. The first covers columns 4 to 12 and the last 87 to 95.
  for (int start = 0; kernelSize <= std::ssize(target) - start; ++start) {
    // Target 0 stands for column `margin`, so the input is shifted by as much to cover the same
    // columns.
    const auto input = profile.begin() + margin + start;
    samples.inputs.emplace_back(input, input + kernelSize);
    samples.targets.emplace_back(target.begin() + start, target.begin() + start + kernelSize);
  }
  return Status::Ok;
}

}  // namespace kro
