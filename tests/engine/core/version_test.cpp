/*
 * Checks that the version is read from the module that contains the query, as it was loaded into
 * memory. The tests load copies of a small probe module, some with patched bytes, and put the
 * result, parts and error text into one line to compare.
 */
#include "engine/core/version.h"

#include <dlfcn.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/format.h"
#include "tests/support/scratch.h"

namespace kro {
namespace {

namespace fs = std::filesystem;
using Reader = decltype(&_get_lib_version_text);

// The result, the parts (9 where they were left alone) and the error text, in one line.
std::string Outcome(Reader read) {
  LibVersion parts{9, 9, 9, 9};
  // A successful read must clear this text, not just leave it alone.
  std::string error = "stale";
  const bool result = read(parts, &error);
  return platform::Format("%s %u.%u.%u.%u %s", result ? "true" : "false", parts.major, parts.minor,
                          parts.build, parts.revision, error.c_str());
}

// The module stays open, since closing it would leave the returned function pointing at nothing.
// The path needs a slash, or dlopen would search the library folders instead.
Reader LoadProbe(const std::string& path, const std::string& bytes) {
  support::WriteBytes(path, bytes);
  void* module = dlopen(path.c_str(), RTLD_NOW);
  if (!module) throw std::runtime_error(dlerror());
  return reinterpret_cast<Reader>(dlsym(module, "ProbeVersion"));
}

TEST(Version, IsCarriedByAProgramThatLinksTheLayer) {
  EXPECT_EQ(Outcome(_get_lib_version_text), "true " PROJECT_VERSION " ");
  LibVersion parts{};
  EXPECT_TRUE(_get_lib_version_text(parts, nullptr));
}

TEST(Version, OutlivesALongRelativePathAndTheFileItself) {
  // Each name stays within the usual 255 bytes, but the whole path is over 400 characters long.
  const std::string folder = std::string(200, 'a') + '/' + std::string(200, 'b');
  fs::create_directories(folder);
  const std::string path = folder + "/probe.so";
  const Reader read = LoadProbe(path, support::ReadBytes(VERSION_PROBE));
  fs::remove(path);
  support::WriteBytes(path, "something else");
  EXPECT_EQ(Outcome(read), "true " PROJECT_VERSION " ");
  // From here the relative path used for loading leads nowhere, so a reader that went back to it
  // would fail.
  fs::current_path(folder);
  EXPECT_EQ(Outcome(read), "true " PROJECT_VERSION " ");
}

TEST(Version, ComesFromTheCallersOwnModule) {
  const std::string probe = support::ReadBytes(VERSION_PROBE);
  // The note is found by its name, padded to 12 bytes, and the 4-byte signature after it. The
  // explicit length keeps the two zero bytes in the string.
  const size_t note = probe.find(std::string("Kestrovale\0\0", 12) + support::Bytes(0xFEEF04BD));
  ASSERT_NE(note, probe.npos);
  const auto patched = [&](const char* path, size_t offset, const std::string& bytes) {
    return Outcome(LoadProbe(path, std::string(probe).replace(note + offset, bytes.size(), bytes)));
  };
  // Offset 16 lies just past name and signature. Each number holds two parts, the higher in its
  // upper half: 0x00010002 is 1.2 and 0x0003FFFF is 3.65535.
  EXPECT_EQ(patched("./other.so", 16, support::Bytes(0x00010002, 0x0003FFFF)), "true 1.2.3.65535 ");
  // With the signature spoilt the note is still found but holds no version. With the name spoilt,
  // as below, there is no note at all.
  EXPECT_EQ(patched("./blank.so", 12, "????"), "true 9.9.9.9 VersionInfo: not found");
  EXPECT_EQ(patched("./none.so", 0, "????"),
            "false 9.9.9.9 GetFileVersionInfoSize failed with error 1813");
}

}  // namespace
}  // namespace kro
