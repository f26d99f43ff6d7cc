/*
 * Loads a picture by reading the whole file into memory, copying the bytes into a global memory
 * block and letting CImage decode them from a stream over it. The path loader goes through the
 * memory loader, so both decode alike.
 */
#include "engine/image/image_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/global_memory.h"

namespace kro {
namespace {

// No bytes for a file that cannot be read, or whose size does not fit the decoders' 32 bits.
std::vector<uint8_t> ReadImageBytes(FILE* file) {
  const int64_t size = platform::FileSize(file);
  if (!std::in_range<int32_t>(size)) return {};
  std::vector<uint8_t> bytes(size);
  if (!platform::ReadValues(file, bytes)) return {};
  return bytes;
}

}  // namespace

bool _load_image_file(std::wstring path, ATL::CImage* picture) {
  // A lone quote is both front and back, so the length test must come first: without it the new
  // length, 1 - 2, would wrap around.
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
    path = path.substr(1, path.size() - 2);
  }
  const platform::File file = platform::OpenFile(path, "rb");
  if (!file) return false;
  const std::vector<uint8_t> bytes = ReadImageBytes(file.get());
  _load_image_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), picture);
  return true;
}

bool _load_image_from_memory(const uint8_t* bytes, uint32_t size, ATL::CImage* picture) {
  const platform::HGLOBAL memory = platform::GlobalAlloc(size);
  const std::span<uint8_t> block = platform::GlobalLock(memory);
  std::copy_n(bytes, block.size(), block.begin());
  const auto stream = platform::CreateStreamOnHGlobal(memory);
  if (!stream) return false;
  picture->Load(stream.get());
  return true;
}

}  // namespace kro
