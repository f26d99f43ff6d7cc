/*
 * Pins down the edge cases of the small helpers for text, picture files and weights, with results
 * that can be checked by hand.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <opencv2/imgcodecs.hpp>

#include "engine/core/file_helpers.h"
#include "engine/core/strings.h"
#include "engine/core/weights.h"
#include "tests/support/scratch.h"

namespace kro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Strings, SplitKeepsEmptyPiecesButForTheLast) {
  EXPECT_THAT(_split(L"a,,b", L','), ElementsAre(L"a", L"", L"b"));
  // The empty piece before the first separator stays and so does the single space, but nothing is
  // added after the last separator.
  EXPECT_THAT(_split_a(";x; ;", ';'), ElementsAre("", "x", " "));
  EXPECT_THAT(_split_a("", ';'), IsEmpty());
}

TEST(Strings, ConvertAndCompare) {
  // Bytes from 0x80 up are widened with their sign, so 0x80 becomes 0xFF80 instead of 0x0080.
  EXPECT_EQ(_widen("A\x80\xE9"), L"A\uFF80\uFFE9");
  EXPECT_EQ(_to_utf8(L"\u00e9"), "\xC3\xA9");
  // One past 0x10FFFF, the last code point of Unicode.
  EXPECT_THROW(_to_utf8(std::wstring(1, 0x110000)), std::range_error);
  EXPECT_TRUE(_iequals(L"Steel_Z", L"sTEEL_z"));
  EXPECT_FALSE(_iequals_a("steel", "steels"));
  // These two differ by 0x20, just as the two cases of a letter do, so folding must be limited to
  // letters.
  EXPECT_FALSE(_iequals_a("[", "{"));
}

TEST(FileHelpers, AGreyPictureIsReadOrFailsInItsOwnWay) {
  cv::imwrite("colour.png", cv::Mat(3, 5, CV_8UC3, cv::Scalar(9, 9, 9)));
  support::WriteBytes("empty", "");
  // A PNG's signature and header chunk take 33 bytes, so a cut at 40 leaves the size readable but
  // no pixels.
  support::WriteBytes("cut", support::ReadBytes("colour.png").substr(0, 40));
  std::filesystem::create_directory("folder");

  for (const cv::Mat& grey : {_read_gray_image(L"colour.png"), _read_gray_image_a("colour.png")}) {
    EXPECT_EQ(grey.type(), CV_8UC1);
    EXPECT_EQ(cv::sum(grey)[0], 9 * 15);
  }
  for (const wchar_t* path : {L"", L"missing", L"folder"}) {
    // A path that cannot be read gives a single black pixel, while a file that cannot be decoded
    // gives an empty picture. The narrow variant gives an empty one for a missing file too.
    EXPECT_THAT(std::vector<uint8_t>(_read_gray_image(path)), ElementsAre(0));
  }
  for (const wchar_t* path : {L"empty", L"cut"}) EXPECT_TRUE(_read_gray_image(path).empty());
  EXPECT_TRUE(_read_gray_image_a("missing").empty());
  EXPECT_EQ(_file_size(L"cut"), 40u);
  EXPECT_EQ(_file_size(L"missing"), 0u);
}

TEST(Weights, HaveTheirShapes) {
  EXPECT_EQ(_half_sine_weight(3, 1), double{0.8660254f});  // Rounded to a float on the way.
  // Position 15 lies beyond the width of 10, where the sine itself would be negative.
  EXPECT_EQ(_half_sine_weight(10, 15), 0.0);
  EXPECT_EQ(_triangle_weight(9, 7), 0.5);
  EXPECT_EQ(_clipped_triangle_weight(8, 2), 0.75);
  EXPECT_EQ(_clipped_triangle_weight(8, 3), 1.0);
  EXPECT_NEAR(_raised_sine_weight(8, 0), 0.0, 1e-15);
  EXPECT_EQ(_raised_sine_weight(8, 4), 1.0);
  // Twice 20 plus 1, so the kernel has a middle.
  EXPECT_EQ(_kernel_width(20), 41);
}

}  // namespace
}  // namespace kro
