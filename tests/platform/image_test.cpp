/*
 * Exercises CImage through its own interface, with OpenCV's codecs as an independent view of the
 * files it reads and writes. Most tests create a bitmap, reach row y at GetBits plus y times
 * GetPitch, and compare bytes, so both row orders share one path. The context tests use a
 * one-pixel draw as a probe: its result tells whether a context is attached to a picture at that
 * moment.
 */
#include "kestrovale/image.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>
#include <opencv2/imgcodecs.hpp>

#include "platform/gdi.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch.h"

namespace {

using ATL::CImage;
using namespace support;

TEST(Image, RowsArePaddedZeroedAndRunEitherWay) {
  // Strides round a row's bits up to whole 32-bit words: 33 pixels of 24 bits are 792 bits, or
  // 24.75 words, so 25 words and 100 bytes.
  const std::pair<int, int> strides[] = {{1, 8}, {4, 20}, {8, 36}, {16, 68}, {24, 100}, {32, 132}};
  CImage picture;
  for (const auto& [bits, stride] : strides) {
    for (const int height : {3, -3}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, height " << height);
      ASSERT_TRUE(picture.Create(33, height, bits));
      EXPECT_EQ(std::tuple(picture.GetWidth(), picture.GetHeight(), picture.GetBPP()),
                std::tuple(33, 3, bits));
      // A positive height means bottom-up: the top row lies last in memory and the pitch to the
      // next row is negative.
      ASSERT_EQ(picture.GetPitch(), height > 0 ? -stride : stride);
      EXPECT_EQ(std::as_const(picture).GetBits(), picture.GetBits());
      for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(std::count(PictureRow(picture, y), PictureRow(picture, y) + stride, 0), stride);
        std::fill_n(PictureRow(picture, y), stride, 0xFF);  // the next round may get this memory
      }
    }
  }
}

TEST(Image, AnImpossibleSizeLeavesThePictureEmpty) {
  // Several cases aim at arithmetic: INT_MIN has no positive int counterpart, and 65536 x 65536
  // bytes is 2^32, which wraps to 0 in 32 bits.
  const std::array<int, 3> cases[] = {{0, 5, 24},       {5, 0, 24},        {-5, 5, 24},
                                      {5, 5, 0},        {5, 5, 12},        {1, INT_MIN, 8},
                                      {INT_MAX, 1, 32}, {65536, 65536, 8}, {INT_MAX, INT_MAX, 32}};
  for (const auto& [width, height, bits] : cases) {
    CImage picture;
    // Starting from a valid picture shows that a failed Create also drops the earlier bitmap.
    picture.Create(2, 2, 8);
    EXPECT_FALSE(picture.Create(width, height, bits)) << width << " x " << height << " x " << bits;
    EXPECT_TRUE(picture.IsNull());
    // The bitwise OR is 0 only when all four values are 0.
    EXPECT_EQ(picture.GetWidth() | picture.GetHeight() | picture.GetBPP() | picture.GetPitch(), 0);
    EXPECT_EQ(picture.GetBits(), nullptr);
    EXPECT_EQ(picture.GetDC(), nullptr);
  }
}

bool DrawsOnePixel(CImage::HDC context, uint8_t value) {
  return platform::StretchDIBits(context, {1, 1, 4, 8, &value});
}

TEST(Image, TheContextIsHeldUntilTheLastReleaseOrTheBitmapGoes) {
  CImage picture;
  picture.Create(1, 1, 8);
  picture.ReleaseDC();  // surplus: must not cancel a later hold
  const CImage::HDC context = picture.GetDC();
  // Holds are counted and share one handle: two GetDC calls and one release leave one hold, so
  // drawing still works until the second release.
  EXPECT_EQ(picture.GetDC(), context);
  picture.ReleaseDC();
  EXPECT_TRUE(DrawsOnePixel(context, 7));
  EXPECT_EQ(*PictureRow(picture, 0), 7);
  picture.ReleaseDC();
  EXPECT_FALSE(DrawsOnePixel(context, 8));  // idle in the cache

  EXPECT_EQ(picture.GetDC(), context);
  picture.GetDC();
  // Two holds are outstanding here; replacing the bitmap ends both at once, without a ReleaseDC.
  picture.Create(1, 1, 8);
  EXPECT_FALSE(DrawsOnePixel(context, 9));
}

TEST(Image, ThreadsNeverShareAContext) {
  const auto draw = [](uint8_t value) {
    for (int round = 0; round < 2000; ++round) {
      CImage picture;
      picture.Create(1, 1, 8);
      ASSERT_TRUE(DrawsOnePixel(picture.GetDC(), value));
      // Runs while this picture's context is still held and other threads may be drawing; the
      // pixel must survive it.
      if (round % 100 == 0) CImage::ReleaseGDIPlus();
      ASSERT_EQ(*PictureRow(picture, 0), value);
    }
  };
  std::vector<std::jthread> threads(8);
  // Each thread draws its own value, 1 to 8, so a shared context would show as a foreign or
  // missing pixel. The jthreads join when the vector is destroyed, before the test ends.
  for (size_t i = 0; i < threads.size(); ++i) threads[i] = std::jthread(draw, i + 1);
}

TEST(Image, FilesKeepDepthAndOrientation) {
  for (const int channels : {1, 3, 4}) {
    for (const bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, top-down " << topDown);
      const cv::Mat pixels = Noise(7, 5, channels);
      CImage picture;
      FillPicture(picture, pixels, topDown);
      // One path covers a backslash, a non-ASCII letter and an upper-case extension; OpenCV then
      // finds the file under its UTF-8 name.
      ASSERT_EQ(picture.Save(L".\\st\u00e5l.PNG"), 0);
      EXPECT_TRUE(SamePixels(cv::imread("st\xC3\xA5l.PNG", cv::IMREAD_UNCHANGED), pixels));
      ASSERT_EQ(picture.Load(L"st\u00e5l.PNG"), 0);
      // Load picks the row order by depth, whatever order was saved: grey comes back top-down,
      // colour bottom-up.
      EXPECT_EQ(picture.GetPitch() > 0, channels == 1);
      EXPECT_TRUE(SamePixels(PicturePixels(picture), pixels));
    }
  }
}

TEST(Image, PackedPixelsAreSavedAsTheirColours) {
  // The low byte lies first in memory. 0x40 is 01000000, so its top three bits give 0, 255, 0.
  // Bytes 12 F0 give the nibbles 1, 2 and 15, each times 17. 0x7C01 holds five bits per colour,
  // red 31 and blue 1; times 8 they are 248 and 8, in OpenCV's blue-green-red order.
  const std::tuple<int, uint16_t, cv::Mat> cases[] = {
      {1, 0x0040, cv::Mat_<uint8_t>({1, 3}, {0, 255, 0})},
      {4, 0xF012, cv::Mat_<uint8_t>({1, 3}, {17, 34, 255})},
      {16, 0x7C01, cv::Mat(1, 1, CV_8UC3, cv::Scalar(8, 0, 248))}};
  for (const auto& [bits, firstBytes, expected] : cases) {
    CImage picture;
    picture.Create(expected.cols, 1, bits);
    std::memcpy(picture.GetBits(), &firstBytes, sizeof firstBytes);
    ASSERT_EQ(picture.Save(L"a.bmp"), 0);
    EXPECT_TRUE(SamePixels(cv::imread("a.bmp", cv::IMREAD_UNCHANGED), expected)) << bits;
  }
}

TEST(Image, DeepSamplesAreScaledToBytes) {
  // 16-bit samples shrink by 257 and floats grow by 255, so 51 * 257 and 0.2 both become 51.
  for (const cv::Mat& deep : {cv::Mat(cv::Mat_<uint16_t>({1, 3}, {0, 51 * 257, 65535})),
                              cv::Mat(cv::Mat_<float>({1, 3}, {0.0F, 0.2F, 1.0F}))}) {
    cv::imwrite("deep.tiff", deep);
    CImage picture;
    ASSERT_EQ(picture.Load(L"deep.tiff"), 0);
    EXPECT_TRUE(SamePixels(PicturePixels(picture), cv::Mat_<uint8_t>({1, 3}, {0, 51, 255})));
  }
}

TEST(Image, AFailedLoadLeavesNoEarlierPicture) {
  WriteBytes("empty.bmp", "");
  WriteBytes("text.bmp", "no picture");
  WriteBytes("vast.pgm", "P5 2000000 2000000 255 ");  // the codec throws
  // The element type is spelled out because nullptr and literals of different lengths give no
  // common type to deduce.
  for (const wchar_t* path : std::initializer_list<const wchar_t*>{
           nullptr, L"", L".", L"missing.bmp", L"empty.bmp", L"text.bmp", L"vast.pgm"}) {
    CImage picture;
    picture.Create(2, 2, 24);
    EXPECT_LT(picture.Load(path), 0);
    EXPECT_TRUE(picture.IsNull());
  }
}

TEST(Image, AFailedSaveIsReported) {
  CImage picture;
  EXPECT_LT(picture.Save(L"a.bmp"), 0);
  picture.Create(8, 8, 24);
  std::filesystem::create_directory("folder.bmp");
  for (const wchar_t* path : std::initializer_list<const wchar_t*>{
           nullptr, L"", L"a", L"a.unknown", L"folder.bmp", L"folder.bmp/a", L"missing/a.bmp"}) {
    EXPECT_LT(picture.Save(path), 0);
  }
  EXPECT_THAT(FileNames(), testing::ElementsAre("folder.bmp"));
  // The pixels alone take 8 rows of 24 bytes, 192 in all, so the file cannot fit.
  const FileSizeLimit fullDisk(100);
  EXPECT_LT(picture.Save(L"a.bmp"), 0);
}

}  // namespace
