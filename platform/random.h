#pragma once

#include <cstdint>

// The library's own generator, so that training neither disturbs nor depends on the host's rand().
namespace platform {

inline constexpr int kRandomMax = 32767;

// The next draw, 0..kRandomMax. The sequence starts from seed 1.
int Random();
void SeedRandom(uint32_t seed);

}  // namespace platform
