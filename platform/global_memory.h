#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kestrovale/image.h"

// Reads bytes that somebody else owns.
struct ATL::MemoryStream {
  std::span<const uint8_t> bytes;
};

namespace platform {

// A block that frees itself. It never moves, so a lock on it needs no unlocking.
using HGLOBAL = std::unique_ptr<std::vector<uint8_t>>;

// Zero-filled; null when there is no room.
HGLOBAL GlobalAlloc(uint32_t bytes);

// Empty for a null block.
std::span<uint8_t> GlobalLock(const HGLOBAL& memory);

// A stream over `memory`, which must outlive it; null for a null block.
std::unique_ptr<ATL::CImage::IStream> CreateStreamOnHGlobal(const HGLOBAL& memory);

}  // namespace platform
