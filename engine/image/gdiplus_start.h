#pragma once

#include <cstdint>

#include "platform/gdiplus.h"

namespace kro {

extern uint8_t gGdiplusStarted;
extern uintptr_t gGdiplusToken;

// Starts GDI+ unless that was tried before, and returns the start-up input. It is never shut down.
Gdiplus::GdiplusStartupInput GdiplusStartOnce();

}  // namespace kro
