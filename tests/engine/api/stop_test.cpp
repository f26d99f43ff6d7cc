// StopTrain from every place a host may call it.

#include <future>

#include "tests/support/library_test.h"
#include "tests/support/training_lists.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The training on "list" has no epoch limit and an error limit of 0, so these tests end it
// themselves, by a stop or an exception.
class Stopping : public LibraryTest {
 protected:
  Stopping() { WriteList("list", 8, "Iterations:-1\nBatchSize:8\nMaxErrorRate:0\n", 2); }

  int Train() { return TrainMacroW(L"list", L"model", Collect); }

  // A request left over from an earlier stop would cut this training short, so both of its two
  // epochs must be logged.
  void ExpectNoRequestLeft() {
    WriteList("short", 8, "Iterations:2\nMaxErrorRate:0\n");
    TakeMessages();
    EXPECT_EQ(TrainMacroW(L"short", L"next", Collect), 0);
    EXPECT_THAT(Beginning(TakeMessages(), "[Epoch"), SizeIs(2));
  }
};

TEST_F(Stopping, WithNothingRunningItReturnsAtOnce) {
  EXPECT_EQ(TrainMacroW(L"missing", L"model", Collect), -1);
  TakeMessages();
  EXPECT_EQ(StopTrain(), 0);
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Request to stop the training progress...", "Training stopped"));
  ExpectNoRequestLeft();
}

TEST_F(Stopping, FromAnotherThreadItWaitsForTheSavedModel) {
  // The callback fulfils the promise on the training thread, so the stop below surely meets a
  // running training. The slash in the pattern keeps epoch 30 from matching, where a second
  // set_value would throw.
  std::promise<void> running;
  const OnMessage signal("[Epoch 3/", [&] { running.set_value(); });
  std::future<int> training = std::async(std::launch::async, [&] { return Train(); });
  running.get_future().wait();
  EXPECT_EQ(StopTrain(), 0);
  const Lines lines = TakeMessages();
  EXPECT_THAT(Lines(lines.end() - 2, lines.end()),
              ElementsAre("Saved output model ==> model\n", "Training stopped"));
  // This comes before training.get() on purpose: once StopTrain has returned, the file must
  // already be complete.
  EXPECT_EQ(InitEngineMacroW(L"model"), 0);
  EXPECT_EQ(training.get(), 0);
  ExpectNoRequestLeft();
}

TEST_F(Stopping, FromTheCallbackItEndsAfterThatEpoch) {
  // The callback runs inside the training, so a StopTrain that waited for the end here would never
  // return.
  const OnMessage stop("[Epoch 37/", [&] { StopTrain(); });
  EXPECT_EQ(Train(), 0);
  EXPECT_THAT(Beginning(TakeMessages(), "[Epoch"), SizeIs(37));
  EXPECT_EQ(InitEngineMacroW(L"model"), 0);
}

TEST_F(Stopping, AtEveryMessageItSavesTheParametersAsTheyAre) {
  WriteBytes("set", "[TrainList]\nlist\n");
  {
    // The request arrives before the first of the two picture pairs is read. The macro training
    // still saves a model that loads, while the micro training below fails for want of data.
    const OnMessage stop("", [&] { StopTrain(); });
    EXPECT_EQ(Train(), 0);
    const Lines lines = TakeMessages();
    EXPECT_THAT(Beginning(lines, "[1/2]"), SizeIs(0));
    EXPECT_THAT(Beginning(lines, "[Epoch"), SizeIs(0));
    EXPECT_EQ(InitEngineMacroW(L"model"), 0);

    EXPECT_EQ(TrainMicroW(L"set", L"micro", Collect), -1);
    EXPECT_THAT(TakeMessages(), testing::Contains("No data for training"));
  }
  ExpectNoRequestLeft();
}

TEST_F(Stopping, AnExceptionEndsTheTrainingAndTheRequest) {
  {
    const OnMessage fail("[Epoch 2/", [&] {
      StopTrain();
      SetMessageCallback(nullptr);
      throw std::bad_alloc();
    });
    EXPECT_EQ(Train(), -1);
  }
  // If the exception had left the training marked as running, this call from another thread would
  // wait for ever.
  EXPECT_EQ(std::async(std::launch::async, StopTrain).get(), 0);
  ExpectNoRequestLeft();
}

}  // namespace
}  // namespace support
