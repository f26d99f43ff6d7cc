/*
 * Asks the processor and the operating system which instructions can be used.
 */
#include "platform/cpu.h"

#include <cpuid.h>

namespace platform {

std::array<uint32_t, 4> CpuidLeaf1() {
  // The zeros remain when the processor lacks this leaf, so every feature reads as absent.
  std::array<uint32_t, 4> registers{};
  __get_cpuid_count(1, 0, &registers[0], &registers[1], &registers[2], &registers[3]);
  return registers;
}

bool SystemSavesAvxState() {
  // Without this bit, xgetbv itself is an invalid instruction, so the test must come first.
  if (!(CpuidLeaf1()[2] & bit_OSXSAVE)) return false;
  constexpr uint32_t kSseAndAvxState = 0x6;
  uint32_t low = 0;
  uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (low & kSseAndAvxState) == kSseAndAvxState;
}

}  // namespace platform
