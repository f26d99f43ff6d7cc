// What the engine does when a call to the system fails.

#include "engine/counting/count_worker.h"
#include "tests/support/counted.h"
#include "tests/support/engine_test.h"

namespace {

size_t gRefusedSize = SIZE_MAX;

}  // namespace

extern "C" {

void* __real_malloc(size_t size);

void* __wrap_malloc(size_t size) { return size == gRefusedSize ? nullptr : __real_malloc(size); }

}  // extern "C"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

using Faults = EngineTest;

TEST_F(Faults, NoMemoryForTheOutputPictureFailsTheCountUnlessTheLastOneFits) {
  const cv::Mat picture = tools::MakeStack({.sheets = 50}).picture;
  ATL::CImage input;
  FillPicture(input, picture, /*topDown=*/true);
  std::vector<SheetResult> sheets(50);
  const auto count = [&](ATL::CImage& output) {
    return _count_sheets(engine, &input, sheets.data(), Whole(picture, 12), nullptr, nullptr,
                         &output);
  };
  engine.NetworkKind = Method::Estimation;
  ATL::CImage reused;
  ASSERT_EQ(count(reused), 50);

  gRefusedSize = std::abs(reused.GetPitch()) * reused.GetHeight();
  sheets[0].SheetStart = -7;
  ATL::CImage fresh;
  EXPECT_EQ(count(fresh), -1);
  EXPECT_EQ(sheets[0].SheetStart, -7);
  EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("output picture")));
  EXPECT_EQ(count(reused), 50);
  gRefusedSize = SIZE_MAX;
}

}  // namespace
}  // namespace kro
