/*
 * Sends one picture through the whole chain of conversions, from matrix to bitmap, file, picture
 * and back, and checks what comes out when a step fails. Failures show as 0, a null pointer or an
 * empty object, not as exceptions, so their results can be passed straight to the next step.
 */
#include "engine/image/conversions.h"

#include <gtest/gtest.h>

#include "engine/image/gdiplus_bitmap.h"
#include "tests/support/pictures.h"

namespace kro {
namespace {

using namespace support;

TEST(Conversions, PixelsSurviveEveryHop) {
  cv::Mat pixels = Noise(10, 4, 3);
  const auto bitmap = MatToCBitmap(pixels);
  EXPECT_EQ(SaveCBitmap(bitmap.get(), L"a.bmp"), 1);
  // A CBitmap gives its rows from the bottom up, while PicturePixels gives them upright. Both file
  // formats are lossless, so exact equality can be asked for.
  EXPECT_TRUE(SamePixels(CBitmapToMat(bitmap.get()), UpsideDown(pixels)));
  const auto picture = LoadCImage(L"a.bmp");
  EXPECT_TRUE(SamePixels(PicturePixels(*picture), pixels));
  EXPECT_EQ(SaveCImage(picture.get(), L"b.png"), 1);
  const cv::Mat reloaded = CBitmapToMat(LoadCBitmap(L"b.png").get());
  EXPECT_TRUE(SamePixels(reloaded, UpsideDown(pixels)));
}

TEST(Conversions, FailuresGiveNothing) {
  EXPECT_EQ(SaveCImage(nullptr, L"a.bmp"), 0);
  EXPECT_EQ(SaveCBitmap(nullptr, L"a.bmp"), 0);
  // A failed load still returns an object, and that object is null inside.
  EXPECT_TRUE(LoadCImage(L"missing.bmp")->IsNull());
  EXPECT_TRUE(CBitmapToMat(LoadCBitmap(L"missing.bmp").get()).empty());
  EXPECT_TRUE(CBitmapToMat(nullptr).empty());
  cv::Mat twoChannels = Noise(10, 4, 2);
  EXPECT_EQ(MatToCBitmap(twoChannels), nullptr);
  cv::Mat fourChannels = Noise(10, 4, 4);
  // An empty matrix is also the answer for a null bitmap, so this does not tell which of the two
  // steps refused.
  EXPECT_TRUE(CBitmapToMat(MatToCBitmap(fourChannels).get()).empty());
}

TEST(GdiplusBitmap, IsReadOnlyInAFormatThatFitsAndWhileUnlocked) {
  const cv::Mat pixels = Noise(10, 4, 1);
  ATL::CImage picture;
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  EXPECT_EQ(HBitmapToGdiplusBitmap(picture, 0x30803, bitmap), 1);
  FillPicture(picture, pixels, true);
  EXPECT_EQ(HBitmapToGdiplusBitmap(picture, 0x21808, bitmap), 2);
  ASSERT_EQ(HBitmapToGdiplusBitmap(picture, 0x30803, bitmap), 0);

  EXPECT_TRUE(GdiplusBitmapToMatByFormat(*bitmap).empty());
  EXPECT_TRUE(GdiplusBitmapToMat(*bitmap, 0).empty());
  EXPECT_TRUE(GdiplusBitmapToMat(*bitmap, 0x26200a).empty());
  EXPECT_TRUE(SamePixels(GdiplusBitmapToMat(*bitmap, 0x30803), pixels));
  // Holds the pixels until the end of the scope. The same call with the same format worked one
  // line earlier, so only the lock can make it fail.
  const LockedRows lock(*bitmap, 0x30803);
  EXPECT_TRUE(GdiplusBitmapToMat(*bitmap, 0x30803).empty());
}

}  // namespace
}  // namespace kro
