#pragma once

#include <gmock/gmock.h>

#include "engine/core/engine.h"
#include "nn/vector_tools.h"
#include "tests/support/messages.h"
#include "tests/support/scratch.h"

namespace support {

// An engine of the test's own, as it is after load, with its messages collected.
class EngineTest : public testing::Test {
 protected:
  EngineTest() {
    Torv::_init_vector_tools();
    kro::gEngineInitialized = false;
    engine.MessageCallback = Collect;
    TakeMessages();
  }
  ~EngineTest() override {
    if (engine.LogFile) std::fclose(engine.LogFile);
  }

  kro::Engine engine;
};

}  // namespace support
