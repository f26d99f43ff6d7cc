// What a host may do to the library, and the entry for hosts without pictures.

#include <filesystem>

#include <opencv2/imgcodecs.hpp>

#include "tests/support/library_test.h"
#include "tests/support/model_bytes.h"

namespace support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;

class Host : public LibraryTest {
 protected:
  // The region is as wide as the stack of 50 sheets, 601 columns, and messages go to Collect.
  int CountFile(const wchar_t* path, int bottom = 240) {
    return CountSheetsEst_SimpleForDotnet(path, 0, 0, 601, bottom, Collect);
  }

  const cv::Mat picture = tools::MakeStack({.sheets = 50}).picture;
  const CountParams params = Whole(picture, 12);
};

TEST(Loading, ASecondLoadStartsAfresh) {
  const cv::Mat picture = tools::MakeStack({.sheets = 50}).picture;
  WriteBytes("model", PassThroughModel(12));
  for (int round = 0; round < 2; ++round) {
    const Library library;
    // The model is loaded at the end of each round, so this would succeed in the second one if
    // anything outlived the unloading of the library. The estimate needs no model.
    EXPECT_EQ(Count(library.CountSheetsMacro, picture, Whole(picture)).result, -1);
    EXPECT_EQ(Count(library.CountSheetsEst, picture, Whole(picture)).result, 50);
    EXPECT_EQ(library.InitEngineMacroW(L"model"), 0);
  }
}

TEST_F(Host, ReadsTheVersion) {
  unsigned v[4] = {};
  // One null pointer refuses the call before the other three are written.
  EXPECT_EQ(GetLibVersion(v, v + 1, v + 2, nullptr), -1);
  EXPECT_THAT(v, testing::Each(0u));
  EXPECT_EQ(GetLibVersion(v, v + 1, v + 2, v + 3), 0);
  EXPECT_THAT(v, ElementsAre(2, 0, 0, 438));
}

TEST_F(Host, NullAndEmptyArgumentsAreRefusedInSilence) {
  ATL::CImage input;
  EXPECT_EQ(CountSheetsEst(&input, nullptr, &params, nullptr, nullptr, nullptr), -1);
  // A picture that exists but has 16 bits a pixel is refused like an empty one.
  input.Create(601, 240, 16);
  EXPECT_EQ(CountSheetsEst(&input, nullptr, &params, nullptr, nullptr, nullptr), -1);
  FillPicture(input, picture);
  for (const auto count : {CountSheetsEst, CountSheetsMacro, CountSheetsMicro}) {
    EXPECT_EQ(count(nullptr, nullptr, &params, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(count(&input, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
  }
  EXPECT_EQ(InitEngineMacroW(nullptr), -1);
  EXPECT_EQ(TrainMacroW(nullptr, L"model", Collect), -1);
  EXPECT_EQ(TrainMacroW(L"list", nullptr, Collect), -1);
  EXPECT_EQ(CountFile(nullptr), -1);
  ReleaseCImage(nullptr);
  ReleaseCImagePtr(nullptr);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Host, AnExceptionBecomesOneLineAndAFailure) {
  {
    // The exception comes out of the host's own callback. Its line break is turned into a space,
    // so the log gets a single line.
    const OnMessage fail("Loading", [] { throw std::runtime_error("two\nlines"); });
    EXPECT_EQ(InitEngineMacroW(L"model"), -1);
    EXPECT_EQ(TakeMessages().back(), "Unexpected error: two lines\n");
  }
  // The empty text matches any message, so reporting the error throws as well, and what is thrown
  // is no std::exception. Neither may leave the library.
  const OnMessage alwaysFail("", [] { throw 7; });
  EXPECT_EQ(InitEngineMacroW(L"model"), -1);
  EXPECT_EQ(StopTrain(), -1);
}

TEST_F(Host, MayReuseItsPicturesAndHaveThemDeleted) {
  auto* input = new ATL::CImage;
  auto* output = new ATL::CImage;
  FillPicture(*input, picture);
  // A fresh output, the same one again, and at last the input itself, which the result then
  // overwrites.
  for (ATL::CImage* target : {output, output, input}) {
    EXPECT_EQ(CountSheetsEst(input, nullptr, &params, nullptr, nullptr, target), 50);
  }
  ReleaseCImage(output);
  // Releasing twice is allowed and leaves the pixels in place, as the comparison below reads them.
  // The objects made with new are given up to ReleaseCImagePtr at the end.
  ReleaseCImage(output);
  EXPECT_EQ(input->GetBPP(), 24);
  EXPECT_TRUE(SamePixels(PicturePixels(*input), PicturePixels(*output)));
  ReleaseCImagePtr(input);
  ReleaseCImagePtr(output);
}

TEST_F(Host, TheFileEntryLogsItsResultsAndSavesThePicture) {
  // The name holds a letter outside ASCII and a "%d", which has to reach the log as it stands and
  // not be taken for a format. The path is also given in quotes.
  cv::imwrite("bl\xC3\xA4%d.png", picture);
  ASSERT_EQ(CountFile(L"\"bl\u00e4%d.png\""), 0);
  const Lines lines = TakeMessages();
  ASSERT_EQ(lines.size(), 3u + 50 + 1 + 601 + 4);
  EXPECT_THAT(Lines(lines.begin(), lines.begin() + 4),
              ElementsAre("Processing file: \"bl\xC3\xA4%d.png\" \n",
                          MatchesRegex("Processing time: [0-9]+ ms\n"), "SHEET DATA:\n",
                          MatchesRegex("Sheet 0-> SheetStart: 1, SpaceStart: [0-9]+ \n")));
  EXPECT_EQ(lines[53], "GRAPH DATA:\n");
  EXPECT_THAT(lines[54], MatchesRegex("pos: 0,  histogramValue: 0\\.[0-9]{2}, peakJudgement: 1, "
                                      "gapScore: 1\\.00\n"));
  EXPECT_THAT(Lines(lines.end() - 4, lines.end()),
              ElementsAre(std::string(53, '-') + "\n", "File: \"bl\xC3\xA4%d.png\" \n",
                          MatchesRegex("Process time: [0-9]+ ms\n"), "Sheets: 50 \n"));
  EXPECT_EQ(cv::imread("Intermediate.bmp").size(), picture.size());
}

TEST_F(Host, AGreyFileIsCountedInTheRegionAsItIsSeen) {
  cv::Mat tall;
  // The lower half is flat grey. Bitmaps are often stored from the bottom row up, so a region
  // measured in stored order would land there and find no sheets.
  cv::copyMakeBorder(picture, tall, 0, picture.rows, 0, 0, cv::BORDER_CONSTANT, 90);
  cv::imwrite("grey.png", tall);
  ATL::CImage input;
  ASSERT_EQ(input.Load(L"grey.png"), 0);
  EXPECT_EQ(CountSheetsEst(&input, nullptr, &params, nullptr, nullptr, nullptr), 50);
  EXPECT_EQ(CountFile(L"grey.png"), 0);
  EXPECT_EQ(TakeMessages().back(), "Sheets: 50 \n");
}

TEST_F(Host, TheFileEntryFailsInItsOwnWays) {
  cv::imwrite("stack.bmp", picture);
  // Far short of the 144,240 pixels of the stack, so the file opens as a bitmap but cannot be read
  // to its end.
  WriteBytes("cut.bmp", ReadBytes("stack.bmp").substr(0, 2000));
  WriteBytes("empty.bmp", "");
  for (const wchar_t* path : {L"", L"\"", L".", L"missing", L"empty.bmp", L"cut.bmp"}) {
    EXPECT_EQ(CountFile(path), -1);
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());

  // One row more than the picture has. Unlike an unreadable file, a failed count is reported.
  EXPECT_EQ(CountFile(L"stack.bmp", 241), -1);
  EXPECT_EQ(TakeMessages().back(), "An error occurred!");
  // 1001 sheets of pitch 8 fill the 8009 columns of the region, and are more than this entry
  // accepts.
  cv::imwrite("many.bmp", tools::MakeStack({.sheets = 1001, .pitch = 8}).picture);
  EXPECT_EQ(CountSheetsEst_SimpleForDotnet(L"many.bmp", 0, 0, 8009, 240, Collect), -1);
  EXPECT_EQ(TakeMessages().back(), "An error occurred!");

  // A folder of that name keeps the picture from being saved. The count still succeeds, and the
  // last message names the file.
  std::filesystem::create_directory("Intermediate.bmp");
  EXPECT_EQ(CountFile(L"stack.bmp"), 0);
  EXPECT_THAT(TakeMessages().back(), HasSubstr("Intermediate.bmp"));
}

}  // namespace
}  // namespace support
