#include "platform/module.h"

#include <link.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#define KESTROVALE_NOTE_OWNER "Kestrovale"
#define KESTROVALE_NOTE_SIGNATURE 0xFEEF04BD
#define KESTROVALE_QUOTE(tokens) #tokens
#define KESTROVALE_TEXT(macro) KESTROVALE_QUOTE(macro)

// The version record is an allocated note: neither strip nor the linker's garbage collection drops
// one. It stands in this file so that it is linked wherever its readers are, and in assembly so
// that no sanitizer pads it.
// clang-format off
asm(".pushsection .note.kestrovale.version, \"a\", @note\n"
    ".balign 4\n"
    ".long 2f - 1f, 4f - 3f, 1\n"  // the sizes of the owner's name and of the record; the type
    "1: .asciz \"" KESTROVALE_NOTE_OWNER "\"\n"
    "2: .balign 4\n"
    "3: .long " KESTROVALE_TEXT(KESTROVALE_NOTE_SIGNATURE) "\n"
    ".rept 2\n"  // the file's version and the product's
    ".short " KESTROVALE_TEXT(KESTROVALE_MINOR) ", " KESTROVALE_TEXT(KESTROVALE_MAJOR) "\n"
    ".short " KESTROVALE_TEXT(KESTROVALE_REVISION) ", " KESTROVALE_TEXT(KESTROVALE_BUILD) "\n"
    ".endr\n"
    "4: .popsection\n");
// clang-format on

namespace platform {
namespace {

using Segment = ElfW(Phdr);
using Bytes = std::span<const char>;

constexpr char kNoteOwner[] = KESTROVALE_NOTE_OWNER;

thread_local int gLastError = 0;

bool Fail(int error) {
  gLastError = error;
  return false;
}

struct Module {
  uintptr_t base;
  std::string_view path;
  std::span<const Segment> segments;  // their address serves as the module's handle

  bool Holds(const void* address) const {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - base;
    return std::any_of(segments.begin(), segments.end(), [&](const Segment& segment) {
      return segment.p_type == PT_LOAD && offset - segment.p_vaddr < segment.p_memsz;
    });
  }
};

template <class Predicate>
std::optional<Module> FindModule(Predicate matches) {
  struct Search {
    Predicate& matches;
    std::optional<Module> found;
  } search{matches, {}};
  const auto visit = [](dl_phdr_info* info, size_t, void* data) -> int {
    auto& state = *static_cast<Search*>(data);
    // The loader leaves the main program without a name.
    const char* path = *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
    const Module module{info->dlpi_addr, path, {info->dlpi_phdr, info->dlpi_phnum}};
    if (state.matches(module)) state.found = module;
    return state.found.has_value();
  };
  if (!dl_iterate_phdr(visit, &search)) Fail(kErrorModuleNotFound);
  return search.found;
}

// The record of our note among the notes of one segment; empty when it is not there.
Bytes FindRecord(Bytes notes, size_t alignment) {
  const auto aligned = [&](size_t size) { return (size + alignment - 1) / alignment * alignment; };
  for (ElfW(Nhdr) header; notes.size() >= sizeof header;) {
    std::memcpy(&header, notes.data(), sizeof header);
    const size_t start = aligned(sizeof header + header.n_namesz);
    const size_t end = aligned(start + header.n_descsz);
    if (end > notes.size()) break;
    if (header.n_namesz == sizeof kNoteOwner && header.n_descsz == sizeof(VS_FIXEDFILEINFO) &&
        std::memcmp(&notes[sizeof header], kNoteOwner, sizeof kNoteOwner) == 0) {
      return notes.subspan(start, header.n_descsz);
    }
    notes = notes.subspan(end);
  }
  return {};
}

Bytes VersionRecord(const char* path) {
  const auto module = FindModule([&](const Module& each) { return each.path == path; });
  if (!module) return {};
  for (const Segment& segment : module->segments) {
    if (segment.p_type != PT_NOTE) continue;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the loader gives addresses as numbers
    const auto* notes = reinterpret_cast<const char*>(module->base + segment.p_vaddr);
    const Bytes record = FindRecord({notes, segment.p_memsz}, segment.p_align == 8 ? 8 : 4);
    if (!record.empty()) return record;
  }
  Fail(kErrorResourceNotFound);
  return {};
}

}  // namespace

int GetLastError() { return gLastError; }

bool GetModuleHandleExA(uint32_t flags, const void* address, HMODULE& module) {
  if (flags != (kModuleFromAddress | kModuleUnchangedReferenceCount)) {
    return Fail(kErrorInvalidParameter);
  }
  const auto found = FindModule([&](const Module& each) { return each.Holds(address); });
  if (found) module = found->segments.data();
  return found.has_value();
}

uint32_t GetModuleFileNameA(HMODULE module, char* path, size_t capacity) {
  const auto found = FindModule([&](const Module& each) { return each.segments.data() == module; });
  if (!found) return 0;
  if (found->path.size() >= capacity) return Fail(kErrorInsufficientBuffer);
  path[found->path.copy(path, capacity)] = '\0';
  return static_cast<uint32_t>(found->path.size());
}

uint32_t GetFileVersionInfoSizeA(const char* path) {
  return static_cast<uint32_t>(VersionRecord(path).size());
}

bool GetFileVersionInfoA(const char* path, uint32_t capacity, void* record) {
  const Bytes found = VersionRecord(path);
  if (found.empty()) return false;
  if (found.size() > capacity) return Fail(kErrorInsufficientBuffer);
  std::memcpy(record, found.data(), found.size());
  return true;
}

bool VerQueryValueA(const void* record, const char* subBlock, VS_FIXEDFILEINFO& info) {
  VS_FIXEDFILEINFO root{};
  std::memcpy(&root, record, sizeof root);
  if (std::string_view(subBlock) != "\\" || root.dwSignature != KESTROVALE_NOTE_SIGNATURE) {
    return Fail(kErrorResourceNotFound);
  }
  info = root;
  return true;
}

}  // namespace platform
