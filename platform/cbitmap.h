#pragma once

#include <memory>

#include "platform/gdi.h"

namespace platform {

// Owns one bitmap, or none.
class CBitmap {
 public:
  explicit CBitmap(HBITMAP bitmap) : bitmap_(bitmap, DeleteObject) {}

  HBITMAP GetSafeHandle() const { return bitmap_.get(); }

 private:
  std::unique_ptr<ATL::DibSection, decltype(&DeleteObject)> bitmap_;
};

}  // namespace platform
