/*
 * Checks when Stop waits and when its request is cleared. A Running object marks a training for as
 * long as it lives, and one nested in another leaves the outer in charge.
 */
#include "engine/core/handshake.h"

#include <future>

#include <gtest/gtest.h>

namespace kro {
namespace {

TEST(Handshake, AStopWithoutATrainingLeavesNoRequest) {
  TrainingHandshake handshake;
  handshake.Stop();
  EXPECT_FALSE(handshake.StopRequest);
  EXPECT_TRUE(handshake.TrainingIdle);
}

TEST(Handshake, TheTrainingThreadDoesNotWaitForItself) {
  TrainingHandshake handshake;
  {
    const TrainingHandshake::Running outer(handshake);
    {
      const TrainingHandshake::Running inner(handshake);
      handshake.Stop();
    }
    EXPECT_TRUE(handshake.StopRequest);
    EXPECT_FALSE(handshake.TrainingIdle);
  }
  EXPECT_FALSE(handshake.StopRequest);
  EXPECT_TRUE(handshake.TrainingIdle);
}

TEST(Handshake, AStopWaitsForItsOwnTrainingAndSparesTheNext) {
  TrainingHandshake handshake;
  bool ended = false;
  std::future<bool> stopper;
  {
    const TrainingHandshake::Running first(handshake);
    stopper = std::async(std::launch::async, [&] {
      handshake.Stop();
      return ended;
    });
    while (!handshake.StopRequest) std::this_thread::yield();
    // Set while the first training still runs, so a Stop that returned without waiting would hand
    // back false.
    ended = true;
  }
  // The second training may begin before the stopper wakes. Stop must return all the same, and its
  // request must not reach this one.
  const TrainingHandshake::Running second(handshake);
  EXPECT_TRUE(stopper.get());
  EXPECT_FALSE(handshake.StopRequest);
}

}  // namespace
}  // namespace kro
