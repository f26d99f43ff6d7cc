// A count of any picture, region, limits and capacities, by both methods. The host's buffers are
// heap blocks of exactly their stated size, so a write beyond them is a finding.

#include "engine/api/drivers.h"
#include "engine/counting/count_worker.h"
#include "tests/fuzz/fuzzing.h"
#include "tests/support/model_bytes.h"
#include "tests/support/pictures.h"

using namespace kro;

namespace {

// Mostly near `usual`, so that most counts get past the checks, and now and then anything at all.
int32_t Near(fuzzing::Input& input, int usual) {
  const auto choice = input.Take<uint8_t>();
  if (choice >= 240) return input.Take<int32_t>();
  return choice >= 128 ? usual + choice - 150 : usual;
}

// Columns that repeat the bytes, and a middle band that is shifted against them.
void Paint(ATL::CImage& picture, const std::string& bytes) {
  for (int y = 0; y < picture.GetHeight() && !bytes.empty(); ++y) {
    uint8_t* row = support::PictureRow(picture, y);
    const int depth = picture.GetBPP() / 8;
    const int shift = y > 80 && y < 120 ? y % 3 : 0;
    for (int x = 0; x < picture.GetWidth(); ++x) {
      std::fill_n(row + x * depth, depth, bytes[(x + shift) % bytes.size()]);
    }
  }
}

void SelectMethod(Engine& engine, int method, int plateWidth) {
  static const std::string micro = support::PassThroughModel(60, true);
  if (method & 2) {
    fuzzing::Save("model", method == 7 ? micro : support::PassThroughModel(plateWidth));
    fuzzing::Require(_init_engine(engine, L"model", L"model") == kSuccess);
    gEngineInitialized = method != 3;  // As after a training, the host's limits apply then.
  }
  engine.NetworkKind = method == 3 || method >= 6 ? Method::FullyConnected : Method::Estimation;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Input input(data, size);
  Engine& engine = fuzzing::FreshEngine();
  const int method = input.Take<uint8_t>() % 8;
  SelectMethod(engine, method, input.Take<uint8_t>() % 70 + 1);

  const int width = input.Take<uint16_t>() % 300 + 1;
  const auto shape = input.Take<uint8_t>();
  const int height = 200 + shape % 4;
  ATL::CImage picture;
  picture.Create(width, shape & 4 ? -height : height, (shape / 8 % 4 + 1) * 8);
  const CountParams params{Near(input, 0),  Near(input, 0), Near(input, width), Near(input, height),
                           Near(input, 20), Near(input, 6), Near(input, 7)};
  int columns = Near(input, width);
  Paint(picture, input.Rest());

  const int capacity = std::max(columns, 0);
  std::vector<SheetResult> sheets(std::clamp(params.maxSheets, 0, 4000));
  std::vector<GraphRecord> graph(std::min(capacity, 4000));
  const int count =
      _count_sheets(engine, &picture, sheets.data(), params, &columns, graph.data(), &picture);
  fuzzing::Require(count >= kFailure && (count == kFailure || columns <= capacity));
  return 0;
}
