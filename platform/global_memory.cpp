#include "platform/global_memory.h"

#include <new>

namespace platform {

HGLOBAL GlobalAlloc(uint32_t bytes) try {
  return std::make_unique<std::vector<uint8_t>>(bytes);
} catch (const std::bad_alloc&) {
  return nullptr;
}

std::span<uint8_t> GlobalLock(const HGLOBAL& memory) {
  if (!memory) return {};
  return *memory;
}

std::unique_ptr<ATL::CImage::IStream> CreateStreamOnHGlobal(const HGLOBAL& memory) {
  if (!memory) return nullptr;
  return std::make_unique<ATL::MemoryStream>(ATL::MemoryStream{*memory});
}

}  // namespace platform
