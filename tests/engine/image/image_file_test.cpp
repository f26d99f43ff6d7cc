/*
 * Takes _load_image_file through a table of paths, each with its expected return value and pixels.
 * The return value tells whether the path could be opened, and the picture tells the rest: decoded
 * pixels on success, no pixels for an opened file that does not decode, and the earlier content
 * where nothing was opened.
 */
#include "engine/image/image_file.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "tests/support/pictures.h"
#include "tests/support/scratch.h"

namespace kro {
namespace {

using namespace support;

TEST(LoadImageFile, TellsLoadedFromUndecodableFromUnopenable) {
  const cv::Mat before = Noise(2, 2, 1);
  const cv::Mat stack = Noise(9, 40, 3);
  cv::imwrite("stack.bmp", stack);
  WriteBytes("empty.bmp", "");
  WriteBytes("cut.bmp", ReadBytes("stack.bmp").substr(0, 500));
  WriteBytes("vast.bmp", ReadBytes("stack.bmp"));
  // The low 32 bits of this size are 5000, so a size cut to 32 bits would still look plausible.
  std::filesystem::resize_file("vast.bmp", (1ULL << 32) + 5000);  // sparse

  // Quotes come off only as a pair around a path; with one of them alone nothing is opened.
  const std::tuple<std::wstring, bool, cv::Mat> cases[] = {{L"stack.bmp", true, stack},
                                                           {L"\"stack.bmp\"", true, stack},
                                                           {L"empty.bmp", true, {}},
                                                           {L"cut.bmp", true, {}},
                                                           {L"vast.bmp", true, {}},
                                                           {L"\"stack.bmp", false, before},
                                                           {L"stack.bmp\"", false, before},
                                                           {L"", false, before},
                                                           {L"\"", false, before},
                                                           {L"\"\"", false, before},
                                                           {L".", false, before}};
  for (const auto& [path, opened, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(path));
    ATL::CImage picture;
    FillPicture(picture, before);
    EXPECT_EQ(_load_image_file(path, &picture), opened);
    EXPECT_TRUE(SamePixels(PicturePixels(picture), expected));
  }
}

}  // namespace
}  // namespace kro
