/*
 * Offers the version query from a shared module, so that tests can load altered copies.
 */
#include "engine/core/version.h"

extern "C" [[gnu::visibility("default")]] bool ProbeVersion(kro::LibVersion& parts,
                                                            std::string* error) {
  return kro::_get_lib_version_text(parts, error);
}
