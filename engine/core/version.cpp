#include "engine/core/version.h"

#include <vector>

#include "platform/format.h"
#include "platform/module.h"

namespace kro {
namespace {

bool FailWithLastError(const char* text, std::string& error) {
  error = platform::Format("%s %d", text, platform::GetLastError());
  return false;
}

}  // namespace

bool _get_lib_version(LibVersion& parts, std::string& error) {
  using namespace platform;
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(kModuleFromAddress | kModuleUnchangedReferenceCount,
                          reinterpret_cast<const void*>(&_module_anchor), module)) {
    return FailWithLastError("GetModuleHandle failed, error =", error);
  }
  char path[kMaxModulePath + 1];
  if (GetModuleFileNameA(module, path, sizeof path) == 0) {
    return FailWithLastError("GetModuleFileName failed, error =", error);
  }
  const uint32_t size = GetFileVersionInfoSizeA(path);
  if (size == 0) return FailWithLastError("GetFileVersionInfoSize failed with error", error);
  std::vector<uint8_t> record(size);
  if (!GetFileVersionInfoA(path, size, record.data())) {
    return FailWithLastError("GetFileVersionInfo failed with error", error);
  }
  if (VS_FIXEDFILEINFO info{}; VerQueryValueA(record.data(), "\\", info)) {
    parts = {info.dwFileVersionMS >> 16, info.dwFileVersionMS & 0xFFFF, info.dwFileVersionLS >> 16,
             info.dwFileVersionLS & 0xFFFF};
  } else {
    error = "VersionInfo: not found";
  }
  return true;
}

bool _get_lib_version_text(LibVersion& parts, std::string* text) {
  std::string error;
  const bool read = _get_lib_version(parts, error);
  if (text) *text = error;
  return read;
}

void _module_anchor() {}

}  // namespace kro
