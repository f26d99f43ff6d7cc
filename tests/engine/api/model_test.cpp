// Initialising from model files laid out by hand, and counting with them.

#include <cmath>

#include "tests/support/library_test.h"
#include "tests/support/model_bytes.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Each test writes a model file byte by byte, loads it and counts on a drawn stack whose sheets
// are known. The engine's state carries over from one load to the next within a test, and several
// cases depend on that.
class Model : public LibraryTest {
 protected:
  // Messages from earlier work are dropped before loading, so a later TakeMessages holds those of
  // this load and of what follows it.
  int Init(const std::string& bytes) {
    WriteBytes("model", bytes);
    TakeMessages();
    return InitEngineMacroW(L"model");
  }

  Counted Macro(const cv::Mat& picture) { return Count(CountSheetsMacro, picture, Whole(picture)); }
  Counted Micro(const cv::Mat& picture) { return Count(CountSheetsMicro, picture, Whole(picture)); }

  const tools::Stack stack = tools::MakeStack({.sheets = 40, .gapWidth = 0.2});
};

TEST_F(Model, AMacroModelCountsAndClosesTheMicroExport) {
  ASSERT_EQ(Init(PassThroughModel(12)), 0);
  const Lines lines = TakeMessages();
  EXPECT_EQ(lines.front(), "Loading training data\n");
  EXPECT_THAT(Lines(lines.end() - 3, lines.end()),
              ElementsAre("Model file exist --> get net structure from file as template: model",
                          "Net loaded!\n", "Load trained data succeed\n"));
  const Counted counted = Macro(stack.picture);
  EXPECT_TRUE(FindsTheSheets(counted, stack));
  EXPECT_EQ(counted.picture.size(), stack.picture.size());
  // A macro model being in force makes the micro count fail without a message. With no model at
  // all the same call does log one.
  EXPECT_EQ(Micro(stack.picture).result, -1);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Model, NoSheetIsInventedOnTheFlankOfAnOuterHump) {
  for (const int pitch : {8, 9, 10, 11}) {
    ASSERT_EQ(Init(PassThroughModel(pitch)), 0);
    // The factor 1.0 makes a double of the int, which a braced initialiser would refuse to narrow.
    const tools::Stack fine = tools::MakeStack({.pitch = 1.0 * pitch, .gapWidth = 0.2});
    EXPECT_TRUE(FindsTheSheets(Macro(fine.picture), fine)) << pitch;
  }
}

TEST_F(Model, WithoutOneALearnedCountFailsAloud) {
  EXPECT_EQ(InitEngineMicroW(L"new"), -1);
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Loading training data\n", "Create default and save new file: new done",
                          "Error load learned params: new\n", "Load trained FC data failed\n"));
  // The load fails, yet it leaves behind the new file that its message announced.
  EXPECT_EQ(ReadBytes("new").size(), 1'048'636u);
  EXPECT_EQ(Macro(stack.picture).result, -1);
  EXPECT_EQ(Micro(stack.picture).result, -1);
  EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("no model"), HasSubstr("no model")));
}

TEST_F(Model, AFailedInitialisationLeavesTheWorkingModelInForce) {
  ASSERT_EQ(Init(PassThroughModel(12)), 0);
  const Counted before = Macro(stack.picture);
  // Width 60 and an open micro export set this model apart from the one in force, so taking over
  // even part of it would show in the checks at the end.
  const std::string other = PassThroughModel(60, true);
  const std::string body = PassThroughModel(12).substr(kHeaderBytes);
  for (const std::string& bytes :
       {std::string(), ModelHeader(40), other.substr(0, kMebibyte + 24),
        other.substr(0, other.size() - 1), PassThroughModel(30, false, NAN), ModelHeader(0) + body,
        ModelHeader(-12) + body}) {
    EXPECT_EQ(Init(bytes), -1) << bytes.size();
  }
  for (const wchar_t* path : {L"missing", L"", L".", L"no/folder"}) {
    EXPECT_EQ(InitEngineMicroW(path), -1);
  }
  EXPECT_EQ(ReadBytes("missing").size(), kHeaderBytes + 24);
  const Counted after = Macro(stack.picture);
  EXPECT_TRUE(FindsTheSheets(after, stack));
  // Equal pixels also rule out small shifts of the marks that would leave the number of sheets
  // unchanged.
  EXPECT_TRUE(SamePixels(after.picture, before.picture));
  EXPECT_EQ(Micro(stack.picture).result, -1);
}

TEST_F(Model, NothingToSeeIsNoSheets) {
  const cv::Mat blank(240, 500, CV_8UC1, cv::Scalar(0));
  ASSERT_EQ(Init(PassThroughModel(60, true)), 0);
  EXPECT_EQ(Micro(blank).result, 0);
  // With width 50, a picture of 49 columns is one short of a window.
  ASSERT_EQ(Init(PassThroughModel(50)), 0);
  EXPECT_EQ(Macro(blank + 128).result, 0);
  EXPECT_EQ(Macro(stack.picture.colRange(0, 49)).result, 0);  // Shorter than one window.
  ASSERT_EQ(Init(PassThroughModel(12, false, 0)), 0);
  EXPECT_EQ(Macro(stack.picture).result, 0);  // A flat prediction.
}

TEST_F(Model, APredictionThatOverflowsFailsTheCount) {
  // 3e38 is still below the largest float, about 3.4e38, so the model itself is finite and loads.
  // The overflow arises only while predicting.
  ASSERT_EQ(Init(PassThroughModel(12, false, 3e38f)), 0);
  TakeMessages();
  EXPECT_EQ(Macro(stack.picture).result, -1);
  EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("not finite")));
}

}  // namespace
}  // namespace support
