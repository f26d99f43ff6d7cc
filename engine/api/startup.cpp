// Everything that happens at load. It stands in one file because only there is the order certain.

#include "engine/api/startup.h"

#include "engine/image/gdiplus_start.h"
#include "nn/vector_tools.h"

namespace kro {
namespace {

struct AtLoad {
  explicit AtLoad(void (*step)()) { step(); }
};

Engine _init_engine_object() { return {}; }

void _init_gdiplus() { GdiplusStartOnce(); }

}  // namespace

static const AtLoad kVectorTools(Torv::_init_vector_tools);
Engine gEngine = _init_engine_object();
static const AtLoad kGdiplus(_init_gdiplus);

}  // namespace kro
