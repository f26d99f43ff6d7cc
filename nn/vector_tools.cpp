#include "nn/vector_tools.h"

#include <new>

#include "nn/kernels/implementations.h"
#include "platform/cpu.h"

namespace Torv {
namespace {

constexpr uint32_t kEcx = 2;
constexpr uint32_t kEdx = 3;
constexpr uint32_t kAvxBit = 1u << 28;
constexpr uint32_t kSse2Bit = 1u << 26;

// Calls `keep` with the best implementation that this machine supports.
template <class Keep>
IVectorTools* ChooseVectorTools(Keep keep) {
  if (const SIMDAvxVectorTools avx; avx.IsSupported()) return keep(avx);
  if (const SIMDSseVectorTools sse; sse.IsSupported()) return keep(sse);
  return keep(SIMDVectorTools());
}

// Never destroyed, so a thread that still works while the process exits can go on using it; and
// not on the heap, so unloading the library leaks nothing.
template <class Tools>
IVectorTools* KeepForever(const Tools& tools) {
  alignas(Tools) static std::byte storage[sizeof(Tools)];
  return new (storage) Tools(tools);
}

}  // namespace

IVectorTools* gVectorTools = nullptr;

bool Avx::IsSupported() { return HasCpuidBits(kEcx, kAvxBit) && platform::SystemSavesAvxState(); }

bool Sse2::IsSupported() { return HasCpuidBits(kEdx, kSse2Bit); }

IVectorTools* CreateVectorTools() {
  return ChooseVectorTools([]<class Tools>(const Tools& tools) { return new Tools(tools); });
}

void _init_vector_tools() {
  if (gVectorTools) return;
  gVectorTools = ChooseVectorTools([](const auto& tools) { return KeepForever(tools); });
}

uint32_t GetCpuidRegisters(uint32_t& eax, uint32_t& ebx, uint32_t& ecx, uint32_t& edx) {
  const auto registers = platform::CpuidLeaf1();
  eax = registers[0];
  ebx = registers[1];
  ecx = registers[2];
  edx = registers[3];
  return registers[0];
}

bool HasCpuidBits(uint32_t index, uint32_t mask) {
  const auto registers = platform::CpuidLeaf1();
  return index < registers.size() && (registers[index] & mask) == mask;
}

}  // namespace Torv
