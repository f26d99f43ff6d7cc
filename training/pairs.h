#pragma once

#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "training/ground_truth.h"
#include "training/lists.h"

// How all three trainers read their pictures.
namespace kro {

struct LabelledProfile {
  size_t index;   // Of the pair in its list.
  Curve profile;  // On 0..1, and not empty.
  std::vector<int> centres;
  std::vector<GroundTruthBand> bands;
};

struct PairReading {
  Sink progress;   // For the messages about each pair.
  Sink mismatch;   // For the message that the two path lists differ in length.
  bool stoppable;  // A stop request ends the reading before the next pair.
};

// The narrow twins of the convolutional and the cluster trainer print what the wide forms log.
template <class String>
inline constexpr Sink kProgressSink = kIsNarrow<String> ? Sink::StandardOutput : Sink::Log;

// How those two trainers read.
template <class String>
inline constexpr PairReading kUnstoppableReading{kProgressSink<String>, Sink::StandardOutput,
                                                 false};

// Calls `use` for each pair that decodes to two pictures of one size. BadInput, with nothing read,
// when the path lists differ in length.
template <class String>
Status _read_pairs(Engine& engine, const PicturePairs<String>& pairs, PairReading reading,
                   const std::function<void(const LabelledProfile&)>& use);

}  // namespace kro
