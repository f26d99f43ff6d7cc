/*
 * Shares idle contexts without a lock: each atomic exchange hands a context to exactly one owner.
 */
#include "platform/context_cache.h"

namespace platform {

HDC ContextCache::Take() {
  for (auto& slot : slots_) {
    if (HDC context = slot.exchange(nullptr)) return context;
  }
  return CreateCompatibleDC();
}

void ContextCache::Return(HDC context) {
  SelectObject(context, nullptr);
  for (auto& slot : slots_) {
    // A full slot keeps the newcomer and passes its old context on to the next; the one pushed out
    // of the last slot is deleted.
    context = slot.exchange(context);
    if (!context) return;
  }
  DeleteDC(context);
}

void ContextCache::Clear() {
  for (auto& slot : slots_) DeleteDC(slot.exchange(nullptr));
}

}  // namespace platform
