// What the engine does when a call to the system fails.

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "engine/api/drivers.h"
#include "engine/counting/count_worker.h"
#include "nn/neural_network.h"
#include "tests/support/counted.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_bytes.h"
#include "tests/support/training_lists.h"

namespace {

// malloc refuses requests of exactly this size; SIZE_MAX stands for none.
size_t gRefusedSize = SIZE_MAX;
int gCallsBeforeError = -1;  // Of stat and fopen on "model", and of fread.
bool gRenameTakesFlags = true;
std::function<void()> gAtNextSync;

// Counts down on matching calls: from 2, the first two pass and the third fails, leaving -1. Other
// paths return before the counter is touched. Below zero no error is due.
bool ErrorIsDue(std::string_view path = "model") {
  if (path != "model" || gCallsBeforeError-- != 0) return false;
  errno = EIO;
  return true;
}

}  // namespace

#pragma GCC visibility push(default)  // Hidden ones do not link with the sanitizers.
extern "C" {

// With the linker's wrap option, calls to malloc arrive at __wrap_malloc, and __real_malloc
// reaches the system's own.
decltype(malloc) __real_malloc;
int __real_stat(const char* path, struct stat* status);
decltype(fopen) __real_fopen;
decltype(fread) __real_fread;
decltype(fsync) __real_fsync;
decltype(renameat2) __real_renameat2;

void* __wrap_malloc(size_t size) { return size == gRefusedSize ? nullptr : __real_malloc(size); }

int __wrap_stat(const char* path, struct stat* status) {
  return ErrorIsDue(path) ? -1 : __real_stat(path, status);
}

FILE* __wrap_fopen(const char* path, const char* mode) {
  return ErrorIsDue(path) ? nullptr : __real_fopen(path, mode);
}

size_t __wrap_fread(void* values, size_t size, size_t count, FILE* file) {
  if (!ErrorIsDue()) return __real_fread(values, size, count, file);
  // Sets the error flag of glibc's stream, so ferror reports a failed read; a bare 0 would look
  // like the end of the file.
  file->_flags |= _IO_ERR_SEEN;
  return 0;
}

int __wrap_fsync(int descriptor) {
  // Emptied before it runs, so the hook acts on one sync.
  if (gAtNextSync) std::exchange(gAtNextSync, {})();
  return __real_fsync(descriptor);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags) {
  if (gRenameTakesFlags) return __real_renameat2(fromFolder, from, toFolder, to, flags);
  // What a file system answers when it does not support the flags, which forces the caller onto
  // its other way of renaming.
  errno = EINVAL;
  return -1;
}

}  // extern "C"
#pragma GCC visibility pop

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

class Faults : public EngineTest {
 protected:
  // With no iterations a training has to save the weights it loaded, which lets both tests check
  // the same block.
  Faults() { WriteList("list", 8, "Iterations:0"); }
  // The counter is global and may end above zero, where it would strike in a later test.
  ~Faults() override { gCallsBeforeError = -1; }

  int Init() { return _init_engine(engine, L"model", L"model"); }
  int Train() { return _train(engine, L"list", L"model", L"model"); }

  // Runs `call` with an I/O error at its first step, then at its second, and so on. Whether or not
  // it succeeds, the file must go on holding the model, and the engine must hold no other.
  void ExpectNoErrorLosesTheModel(const std::function<int()>& call) {
    int failures = 0;
    // Ends with the first round in which the error was not reached. If a call takes five steps,
    // rounds 0 to 4 fail one each, and round 5 leaves the counter at 0.
    for (int step = 0; gCallsBeforeError < 0; ++step) {
      WriteBytes("model", model);
      gCallsBeforeError = step;
      const bool failed = call() != 0;
      failures += failed;
      EXPECT_TRUE(failed ? ReadBytes("model") == model : ReadBytes("model").ends_with(block))
          << step;
      // A read cut short must not pass for a smaller network.
      EXPECT_TRUE(failed || engine.Network->Layers().size() == 3) << step;
    }
    // Guards against a run in which the wrappers were not reached at all.
    EXPECT_GT(failures, 0);
  }

  // Without its last layer it would still load.
  const std::string block = PassThroughModel(8).substr(kHeaderBytes + 24);
  const std::string model =
      ModelHeader(8) + TripleBytes({{1, 8, 8}, {1002, 8, 8}, {1001, 8, 8}}) + block;
};

TEST_F(Faults, NoSingleErrorMakesAnInitialisationLoseTheModel) {
  ExpectNoErrorLosesTheModel([&] { return Init(); });
}

TEST_F(Faults, NoSingleErrorMakesATrainingLoseTheModel) {
  ExpectNoErrorLosesTheModel([&] { return Train(); });
}

TEST_F(Faults, AFileCreatedForAMissingOneReplacesNoModelThatHasArrivedSince) {
  for (const bool renameTakesFlags : {false, true}) {
    gRenameTakesFlags = renameTakesFlags;
    for (const bool train : {false, true}) {
      SCOPED_TRACE(testing::Message() << "flags " << renameTakesFlags << ", training " << train);
      // The model appears while the new file is being synced, after it was found absent and before
      // the rename.
      gAtNextSync = [&] { WriteBytes("model", model); };
      EXPECT_EQ(train ? Train() : Init(), -1);
      EXPECT_TRUE(ReadBytes("model") == model);
      std::remove("model");

      // The hook is spent, so nothing arrives this time. Both calls leave a file called "model",
      // but an initialisation still reports failure, and no temporary file may remain.
      EXPECT_EQ(train ? Train() : Init(), train ? 0 : -1);
      EXPECT_THAT(FileNames(), ElementsAre("list", "list0.png", "list0_gaps.png", "model"));
      std::remove("model");
    }
  }
}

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

  // The exact size of the pixel buffer. The pitch is negative for a picture stored bottom-up,
  // hence abs.
  gRefusedSize = std::abs(reused.GetPitch()) * reused.GetHeight();
  sheets[0].SheetStart = -7;
  ATL::CImage fresh;
  EXPECT_EQ(count(fresh), -1);
  // A count that fails on its output must not have written any sheets before.
  EXPECT_EQ(sheets[0].SheetStart, -7);
  EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("output picture")));
  // The picture already has a buffer of the right size, so no memory is asked for.
  EXPECT_EQ(count(reused), 50);
  gRefusedSize = SIZE_MAX;
}

}  // namespace
}  // namespace kro
