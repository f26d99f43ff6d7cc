// Counting without a model, and the rules that hold for every count.

#include <climits>

#include <opencv2/imgproc.hpp>

#include "tests/support/library_test.h"
#include "tests/support/model_bytes.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using tools::MakeStack;

class Counting : public LibraryTest {
 protected:
  // With the default pitch of -1 the engine has to estimate the pitch itself.
  Counted Estimate(const cv::Mat& picture, int pitch = -1) {
    return Count(CountSheetsEst, picture, Whole(picture, pitch));
  }

  // A stack is as wide as its sheets times the pitch, plus one column: 50 * 12 + 1.
  const tools::Stack stack = MakeStack({.sheets = 50});  // 601 x 240
};

TEST_F(Counting, StacksOfAKnownPitchCountExactly) {
  uint64_t seed = 0;
  for (const double pitch : {3.0, 3.4, 4.0, 4.6, 5.0, 6.0, 6.5, 7.3, 9.0, 12.0, 17.8, 25.0, 40.0}) {
    for (const int sheets : {40, 133, 400}) {
      // The seed rises with each stack, so the 39 stacks come from seeds 1 to 39 and a failure can
      // be repeated.
      const tools::Stack made = MakeStack({.sheets = sheets, .pitch = pitch, .seed = ++seed});
      // The host gives its pitch as a whole number, so a stack of pitch 4.6 is counted with 4.
      EXPECT_TRUE(FindsTheSheets(Estimate(made.picture, static_cast<int>(pitch)), made))
          << sheets << " sheets at " << pitch;
    }
  }
}

TEST_F(Counting, ThePitchIsEstimatedWhenNoneIsGiven) {
  for (const double pitch : {3.0, 6.0, 9.5, 20.0, 33.3}) {
    const tools::Stack made = MakeStack({.sheets = 100, .pitch = pitch});
    EXPECT_TRUE(FindsTheSheets(Estimate(made.picture), made)) << pitch;
  }
}

TEST_F(Counting, TheRepairPassAddsNoSheet) {
  const tools::Stack made = MakeStack({.sheets = 340, .pitch = 4});
  const Counted counted = Estimate(made.picture, 4);
  ASSERT_TRUE(FindsTheSheets(counted, made));
  // 340 sheets of pitch 4 take 1361 columns, so the last space has to start in column 1360, the
  // very edge.
  EXPECT_EQ(counted.sheets.back().SpaceStart, made.picture.cols - 1);
}

TEST_F(Counting, APitchThatCannotBeFoundIsAFailureAndNotZeroSheets) {
  EXPECT_EQ(Estimate(MakeStack({.sheets = 8, .pitch = 40, .noise = 30}).picture).result, -1);
  EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("no sheet pitch")));
}

TEST_F(Counting, RecordsAreInTheHostsColumnsWhateverTheDepth) {
  cv::Mat framed;
  // The frame puts 100 columns to the left and 30 rows on top. The region 100, 30, 701, 270
  // therefore cuts the bare 601 x 240 stack out again, and its curve must equal the unframed one,
  // while positions are shifted by 100.
  cv::copyMakeBorder(stack.picture, framed, 30, 5, 100, 7, cv::BORDER_CONSTANT, 77);
  const Counted tight = Estimate(stack.picture, 12);
  for (const int conversion : {cv::COLOR_GRAY2BGR, cv::COLOR_GRAY2BGRA}) {
    cv::Mat colour;
    cv::cvtColor(framed, colour, conversion);
    const Counted counted = Count(CountSheetsEst, colour, {100, 30, 701, 270, 50, 12, 13});
    ASSERT_EQ(counted.result, 50);
    ASSERT_EQ(counted.graph.size(), 601u);
    EXPECT_TRUE(SamePixels(counted.picture, tight.picture));
    EXPECT_EQ(counted.sheets[49].SheetStart, tight.sheets[49].SheetStart + 100);
    int judgements[3] = {};
    for (int x = 0; x < 601; ++x) {
      const GraphRecord& record = counted.graph[x];
      ASSERT_TRUE(record.pos == 100 + x && record.histogramValue == tight.graph[x].histogramValue);
      ASSERT_TRUE((record.gapScore > 0) == (record.peakJudgement == 1));
      ++judgements[record.peakJudgement];
    }
    // Fifty sheets lie between 51 gaps, as both ends of the stack count.
    EXPECT_EQ(judgements[1], 51);
    EXPECT_GE(judgements[2], 48);
  }
}

TEST_F(Counting, TheRegionIsCheckedAndOnlyItsHeightIsLogged) {
  // Width alone does not decide. The 300 columns from 200 to 500 pass, while the 400 from 201 and
  // the 399 from 0 are refused. A top of -1 is accepted although the other edges enclose nothing,
  // and yields 600 columns. The INT_MIN and INT_MAX edges would overflow a plain int subtraction
  // or go far outside the picture.
  const struct {
    int left, top, right, bottom;
    int columns;  // Of the result; 0 for a refusal.
  } cases[] = {{0, 0, 601, 240, 601},       {5, -1, 5, 5, 600},    {200, 40, 500, 240, 300},
               {0, 0, 400, 200, 400},       {201, 0, 601, 240, 0}, {0, 0, 399, 240, 0},
               {0, 0, 602, 240, 0},         {0, 0, 601, 241, 0},   {-2, 0, 601, 240, 0},
               {601, 240, 0, 0, 0},         {0, 240, 601, 0, 0},   {2, 2, INT_MIN, INT_MIN, 0},
               {0, 0, INT_MAX, INT_MAX, 0}, {0, 41, 601, 240, 0}};
  for (const auto& [left, top, right, bottom, columns] : cases) {
    const Counted counted =
        Count(CountSheetsEst, stack.picture, {left, top, right, bottom, 99, 12, 13});
    EXPECT_EQ(counted.result > 0, columns > 0)
        << left << ' ' << top << ' ' << right << ' ' << bottom;
    EXPECT_EQ(counted.picture.cols, columns);
  }
  // One line for all the refusals: it belongs to the last case, whose rows 41 to 240 make a height
  // of 199. Regions turned upside down are refused without a message.
  EXPECT_THAT(TakeMessages(), ElementsAre("Image height must be larger than 200 pixels!"));
}

TEST_F(Counting, NothingIsWrittenBeyondTheHostsCapacities) {
  ATL::CImage input;
  FillPicture(input, stack.picture);
  // Room for 49 records when 50 sheets are found: the count is still returned, but not even the
  // first record is written. The -7 values show whether anything was touched.
  const CountParams params{0, 0, 601, 240, 49, 12, 13};
  SheetResult sheet{-7, -7};
  GraphRecord graph[3] = {{}, {}, {-7, 0, 0, 0}};
  int columns = 2;
  EXPECT_EQ(CountSheetsEst(&input, &sheet, &params, &columns, graph, nullptr), 50);
  EXPECT_EQ(std::tuple(sheet.SheetStart, columns, graph[1].pos, graph[2].pos),
            std::tuple(-7, 2, 1, -7));
  // A negative capacity counts as none and comes back as 0. The pointer passed is to the sentinel
  // record, so a single write would show.
  columns = -5;
  EXPECT_EQ(CountSheetsEst(&input, nullptr, &params, &columns, graph + 2, nullptr), 50);
  EXPECT_EQ(std::tuple(columns, graph[2].pos), std::tuple(0, -7));
  EXPECT_EQ(CountSheetsEst(&input, nullptr, &params, nullptr, nullptr, nullptr), 50);
}

TEST_F(Counting, AnEnlargedPassGivesTwoRecordsAColumnAndRunsOnce) {
  const cv::Mat fine = MakeStack({.sheets = 100, .pitch = 3}).picture;
  const cv::Mat narrow = MakeStack({.sheets = 20, .pitch = 12}).picture;
  // Two ways into the enlarged pass: a fine pitch in 301 columns, and an ordinary pitch in a
  // picture of just 241.
  for (const auto& [picture, pitch] : {std::pair(fine, 3), std::pair(narrow, 12)}) {
    const Counted counted = Estimate(picture, pitch);
    EXPECT_EQ(counted.result, picture.cols / pitch);
    EXPECT_EQ(counted.picture.size(), picture.size());
    ASSERT_EQ(std::ssize(counted.graph), 2 * picture.cols);
    // Two records share a column, so record 7 belongs to column 7 / 2 = 3.
    EXPECT_EQ(counted.graph[7].pos, 3);
  }
  EXPECT_EQ(Estimate(fine, 1).result, -1);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Counting, AbsurdLimitsFindNoSheetsOrEstimate) {
  const cv::Mat narrow = stack.picture.colRange(0, 241);  // Has them doubled, too.
  for (const cv::Mat& picture : {stack.picture, narrow}) {
    // Limits this large must survive the doubling of the narrow picture without overflowing into
    // something that matches.
    EXPECT_EQ(Count(CountSheetsEst, picture, {-1, 0, 0, 0, 999, INT_MAX, INT_MAX}).result, 0);
  }
  // Limits below any real pitch are taken as not given, so the pitch is estimated and the sheets
  // are found.
  EXPECT_EQ(Count(CountSheetsEst, stack.picture, {0, 0, 601, 240, 999, INT_MIN, INT_MIN}).result,
            50);
  EXPECT_EQ(Count(CountSheetsEst, stack.picture, {0, 0, 601, 240, 999, 12, INT_MAX}).result, 50);
}

TEST_F(Counting, AModelsLimitsHoldOverTheHostsAndSurviveAnEnlargedPass) {
  WriteBytes("model", PassThroughModel(12));
  ASSERT_EQ(InitEngineMacroW(L"model"), 0);
  EXPECT_EQ(Estimate(stack.picture, 40).result, 50);
  EXPECT_EQ(Estimate(stack.picture.colRange(0, 241), 12).result, 20);
  EXPECT_EQ(Estimate(stack.picture.colRange(0, 241), 1).result, -1);
  // Comes last on purpose: both an enlarged pass that succeeded and one that failed have run by
  // now, and the model's limits must still be in place.
  EXPECT_TRUE(FindsTheSheets(Estimate(stack.picture), stack));
}

TEST_F(Counting, BesideAMicroModelTheHostsLimitsHold) {
  WriteBytes("model", PassThroughModel(60, true));
  ASSERT_EQ(InitEngineMicroW(L"model"), 0);
  EXPECT_TRUE(FindsTheSheets(Estimate(stack.picture, 12), stack));
  const cv::Mat coarse = MakeStack({.sheets = 30, .pitch = 32, .gapWidth = 0.2}).picture;
  // The micro count between two estimates shows that neither kind of count upsets the other's
  // limits.
  ASSERT_EQ(Count(CountSheetsMicro, coarse, Whole(coarse)).result, 30);
  EXPECT_TRUE(FindsTheSheets(Estimate(stack.picture), stack));
}

}  // namespace
}  // namespace support
