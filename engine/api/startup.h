#pragma once

#include "engine/core/engine.h"

namespace kro {

// Built when the library is loaded, before the host's own start-up, and destroyed at unload.
extern Engine gEngine;

}  // namespace kro
