// Model files of every layout. The long fixed stretches are supplied, so that the fuzzer's bytes
// reach the fields that matter.

#include "engine/api/drivers.h"
#include "engine/model/model_file.h"
#include "platform/files.h"
#include "tests/fuzz/fuzzing.h"
#include "tests/support/model_bytes.h"

using namespace kro;
using namespace support;

namespace {

// A small layer list, most of it plausible, and then a block that begins as it should.
std::string ShapedBody(fuzzing::Input& input) {
  std::string list;
  std::string block = "QKTF\x04";
  int width = input.Take<uint8_t>() % 80;
  for (int layers = input.Take<uint8_t>() % 6; layers > 0; --layers) {
    const int choice = input.Take<uint8_t>();
    const int outputs = choice % 70;
    list += choice >= 210 ? Bytes(1000 + choice % 7, 0, 0) : Bytes(1, width, outputs);
    if (choice >= 210) continue;
    block += Bytes(1, (width + 1) * outputs);
    block += Padded(Bytes(input.Take<std::array<float, 4>>()), size_t{4} * (width + 1) * outputs);
    width = outputs;
  }
  return list + block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Input input(data, size);
  const auto shape = input.Take<uint8_t>();
  std::string bytes = shape & 1 ? ModelHeader(input.Take<int32_t>()) : "";
  if (shape % 64 == 63) bytes.resize(kMebibyte);
  if (shape & 2) bytes += ShapedBody(input);
  fuzzing::Save("model", bytes + input.Rest());

  Engine& engine = fuzzing::FreshEngine();
  if (shape < 224) {
    if (_init_engine(engine, L"model", L"model") == kSuccess) fuzzing::CountSomething(engine);
  } else if (shape < 240) {
    _read_model_file_old(engine, platform::OpenFile("model", "rb").get());
  } else {
    static const std::string legacy = *platform::WriteToMemory(
        [&](FILE* file) { return _write_legacy_model_file(engine, file) == Status::Ok; });
    const size_t kept = shape & 8 ? kMebibyte : shape % 5 * size_t{1024};
    fuzzing::Save("model", legacy.substr(0, kept) + input.Rest());
    _read_legacy_model_file(engine, platform::OpenFile("model", "rb").get());
  }
  return 0;
}
