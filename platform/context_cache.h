#pragma once

#include <array>
#include <atomic>

#include "platform/gdi.h"

namespace platform {

// Keeps up to four idle device contexts for reuse. Any thread may call any member.
class ContextCache {
 public:
  ~ContextCache() { Clear(); }

  // An idle context, or else a new one; null when there is no room.
  HDC Take();

  // Keeps `context`, with nothing selected, or deletes it when every slot is taken.
  void Return(HDC context);

  void Clear();

 private:
  std::array<std::atomic<HDC>, 4> slots_{};
};

}  // namespace platform
