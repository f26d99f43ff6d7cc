/*
 * Calls GdiplusStartup on the first call and sets a flag that makes later calls skip it.
 */
#include "engine/image/gdiplus_start.h"

namespace kro {

uint8_t gGdiplusStarted = 0;
uintptr_t gGdiplusToken = 0;

Gdiplus::GdiplusStartupInput GdiplusStartOnce() {
  const Gdiplus::GdiplusStartupInput input;
  if (!gGdiplusStarted) {
    Gdiplus::GdiplusStartup(gGdiplusToken, input);
    gGdiplusStarted = 1;
  }
  return input;
}

}  // namespace kro
