// The members of CImage that read and write image files.

#include <utility>

#include "kestrovale/image.h"
#include "platform/files.h"
#include "platform/global_memory.h"
#include "platform/image_codec.h"

namespace ATL {
namespace {

constexpr CImage::HRESULT kSuccess = 0;
constexpr auto kFailure = static_cast<CImage::HRESULT>(0x80004005);

// With its dot; empty when the file's name has none.
std::string Extension(const std::string& path) {
  const size_t last = path.find_last_of("./");
  return last != std::string::npos && path[last] == '.' ? path.substr(last) : "";
}

bool WriteFile(const platform::Path& path, const std::vector<uint8_t>& bytes) {
  platform::File file = platform::OpenFile(path, "wb");
  return file && platform::WriteValues(file.get(), bytes) && platform::CloseFile(std::move(file));
}

}  // namespace

CImage::HRESULT CImage::Load(const wchar_t* path) noexcept try {
  Destroy();
  const auto bytes = path ? platform::ReadFile(path) : std::nullopt;
  if (!bytes) return kFailure;
  MemoryStream stream{*bytes};
  return Load(&stream);
} catch (...) {
  return kFailure;
}

CImage::HRESULT CImage::Load(IStream* stream) noexcept try {
  Destroy();
  if (stream) Attach(platform::DecodeImage(stream->bytes));
  return IsNull() ? kFailure : kSuccess;
} catch (...) {
  return kFailure;
}

CImage::HRESULT CImage::Save(const wchar_t* path) const noexcept try {
  const auto bitmap = platform::GetObjectA(bitmap_);
  if (!bitmap || !path) return kFailure;
  const platform::Path target(path);
  // Encoded first, so that a picture that cannot be encoded leaves an existing file alone.
  const auto bytes = platform::EncodeImage(*bitmap, Extension(target.Native()));
  return !bytes.empty() && WriteFile(target, bytes) ? kSuccess : kFailure;
} catch (...) {
  return kFailure;
}

}  // namespace ATL
