// Training lists and list sets, and one epoch with the settings of each list that reads.

#include "engine/api/drivers.h"
#include "tests/fuzz/fuzzing.h"
#include "tools/stack_generator.h"
#include "training/lists.h"

using namespace kro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pair =
      tools::SavePair(tools::MakeStack({.sheets = 5, .pitch = 8, .height = 4}), "a");
  const std::string text = fuzzing::Input(data, size).Rest();
  Engine& engine = fuzzing::FreshEngine();
  engine.BatchSize = 2;
  fuzzing::Save("list", text);

  std::vector<std::wstring> lists;
  PicturePairs<std::string> narrow;
  PicturePairs<std::wstring> wide;
  _read_train_list_set(engine, L"list", lists);
  _read_train_list_a(engine, "list", narrow);
  if (_read_train_list(engine, L"list", wide) != Status::Ok) return 0;
  fuzzing::Require(wide.rawPaths.size() == narrow.rawPaths.size());

  // A large batch is sound but slow, and a stray pair could name any file of this machine.
  if (!wide.rawPaths.empty() || (engine.BatchSize > 64 && engine.BatchSize <= 1 << 20)) return 0;
  fuzzing::Save("list", pair + text + "\nIterations:1");
  std::remove("model");
  if (_train(engine, L"list", L"model", L"model") == kSuccess) {
    fuzzing::Require(_init_engine(engine, L"model", L"model") == kSuccess);
  }
  return 0;
}
