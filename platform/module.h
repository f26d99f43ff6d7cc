#pragma once

#include <cstddef>
#include <cstdint>

// Finding a loaded module and reading the version that it carries. Every module that calls these
// functions carries the project's. Only the module in memory is read, never its file, so it does
// not matter that the file was replaced since, or that a relative path now leads elsewhere.
namespace platform {

using HMODULE = const void*;

// The longest path by which a module can be loaded.
inline constexpr size_t kMaxModulePath = 4096;

inline constexpr uint32_t kModuleFromAddress = 4;
inline constexpr uint32_t kModuleUnchangedReferenceCount = 2;

inline constexpr int kErrorInvalidParameter = 87;
inline constexpr int kErrorInsufficientBuffer = 122;
inline constexpr int kErrorModuleNotFound = 126;
inline constexpr int kErrorResourceNotFound = 1813;

// Why the calling thread's last call of a function below failed.
int GetLastError();

// The module that holds `address`. `flags` must be both of the flags above.
bool GetModuleHandleExA(uint32_t flags, const void* address, HMODULE& module);

// Writes the path by which the module was loaded and returns its length; 0 on failure.
uint32_t GetModuleFileNameA(HMODULE module, char* path, size_t capacity);

// The size of the version record of the module loaded by `path`; 0 on failure.
uint32_t GetFileVersionInfoSizeA(const char* path);
bool GetFileVersionInfoA(const char* path, uint32_t capacity, void* record);

// Each word holds two parts of a version, the more significant one in its high half.
struct VS_FIXEDFILEINFO {
  uint32_t dwSignature;
  uint32_t dwFileVersionMS;
  uint32_t dwFileVersionLS;
  uint32_t dwProductVersionMS;
  uint32_t dwProductVersionLS;
};

// Reads a sub-block of a version record. There is only the root, whose name is one backslash.
bool VerQueryValueA(const void* record, const char* subBlock, VS_FIXEDFILEINFO& info);

}  // namespace platform
