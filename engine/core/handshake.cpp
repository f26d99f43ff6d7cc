#include "engine/core/handshake.h"

namespace kro {

TrainingHandshake::Running::Running(TrainingHandshake& handshake) : handshake_(handshake) {
  const std::lock_guard lock(handshake_.mutex_);
  outermost_ = handshake_.TrainingIdle.exchange(false);
  handshake_.trainingThread_ = std::this_thread::get_id();
}

TrainingHandshake::Running::~Running() {
  if (!outermost_) return;
  const std::lock_guard lock(handshake_.mutex_);
  handshake_.StopRequest = false;
  handshake_.TrainingIdle = true;
  ++handshake_.trainingsEnded_;
  handshake_.ended_.notify_all();
}

void TrainingHandshake::Stop() {
  std::unique_lock lock(mutex_);
  if (TrainingIdle) return;
  StopRequest = true;
  if (trainingThread_ == std::this_thread::get_id()) return;
  // Waiting for idle would miss the moment when the host starts its next training at once.
  ended_.wait(lock, [this, before = trainingsEnded_] { return trainingsEnded_ != before; });
}

}  // namespace kro
