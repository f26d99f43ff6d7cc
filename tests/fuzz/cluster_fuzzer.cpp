// Cluster model files, and a count with those that load.

#include "engine/api/drivers.h"
#include "tests/fuzz/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Save("clusters", fuzzing::Input(data, size).Rest());
  kro::Engine& engine = fuzzing::FreshEngine();
  if (kro::_init_cluster_entry(engine, "clusters") == kro::kSuccess)
    fuzzing::CountSomething(engine);
  return 0;
}
