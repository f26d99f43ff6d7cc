#include "platform/random.h"

namespace platform {
namespace {

uint32_t gState = 1;

}  // namespace

int Random() {
  gState = gState * 214013u + 2531011u;
  return static_cast<int>(gState >> 16) & kRandomMax;
}

void SeedRandom(uint32_t seed) { gState = seed; }

}  // namespace platform
