#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace kro {

// How another thread stops a training. The two flags change together, under the lock; the
// trainers read StopRequest without it.
class TrainingHandshake {
 public:
  // A training is running for as long as one of these lives. They nest, and the outermost one
  // clears the request and sets idle on every way out.
  class Running {
   public:
    explicit Running(TrainingHandshake& handshake);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    TrainingHandshake& handshake_;
    bool outermost_;
  };

  // Asks the running training to stop and, unless this is its own thread, waits until it has.
  // Leaves no request behind when none is running.
  void Stop();

  std::atomic<bool> StopRequest = false;
  std::atomic<bool> TrainingIdle = true;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  std::thread::id trainingThread_;
  uint64_t trainingsEnded_ = 0;
};

}  // namespace kro
