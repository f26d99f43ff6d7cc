/*
 * Checks how pictures pass between the host's CImage objects and matrices, in both directions, and
 * who owns what afterwards. Reading must copy the pixels; drawing must replace whatever the
 * picture held, including row padding, and may convert the caller's matrix. The last tests cover
 * deleting a host's picture and starting GDI+.
 */
#include "engine/image/hand_over.h"

#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "engine/image/gdiplus_start.h"
#include "platform/gdi.h"
#include "tests/support/pictures.h"

namespace kro {
namespace {

using ATL::CImage;
using namespace support;

TEST(CImageToMat, ColourIsUprightAndIndicesKeepMemoryOrder) {
  for (const int channels : {1, 3, 4}) {
    for (const bool topDown : {false, true}) {
      for (const int width : {1, 10, 12, 67}) {
        const cv::Mat pixels = Noise(width, 5, channels);
        // A one-channel picture stored from the bottom up comes out upside down, because its rows
        // are copied in memory order.
        cv::Mat expected = channels == 1 && !topDown ? UpsideDown(pixels) : pixels.clone();
        // The alpha channel is dropped, so four channels come back as three.
        if (channels == 4) cv::cvtColor(pixels, expected, cv::COLOR_BGRA2BGR);
        SCOPED_TRACE(testing::Message() << channels << " x " << width << ", top-down " << topDown);
        CImage picture;
        FillPicture(picture, pixels, topDown);
        cv::Mat matrix = CImageToMat(&picture);
        EXPECT_TRUE(SamePixels(matrix, expected));
        // Clearing the matrix must not reach the picture, which proves that the pixels were
        // copied.
        matrix.setTo(0);
        EXPECT_TRUE(SamePixels(PicturePixels(picture), pixels));
      }
    }
  }
}

TEST(CImageToMat, OtherPicturesGiveAnEmptyMatrix) {
  EXPECT_TRUE(CImageToMat(nullptr).empty());
  for (const int bits : {0, 1, 4, 16}) {
    CImage picture;
    picture.Create(4, 4, bits);
    EXPECT_TRUE(CImageToMat(&picture).empty()) << bits;
  }
}

TEST(MatToCImage, DrawsAViewOfAnyWidthIntoAReusedPicture) {
  CImage picture;
  // Starts with another size and depth, so the first drawing has to replace the picture.
  FillPicture(picture, Noise(3, 3, 1), true);
  for (const int channels : {4, 3, 1}) {
    for (const int width : {12, 11, 10, 9, 1}) {
      SCOPED_TRACE(testing::Message() << channels << " x " << width);
      // The view's rows are 20 pixels apart, so drawing must follow the matrix's step and not its
      // width.
      cv::Mat matrix = Noise(20, 8, channels)(cv::Rect(3, 1, width, 5));
      cv::Mat expected = matrix.clone();
      if (channels == 1) cv::cvtColor(matrix, expected, cv::COLOR_GRAY2BGR);
      ASSERT_TRUE(MatToCImage(matrix, &picture));
      EXPECT_TRUE(SamePixels(PicturePixels(picture), expected));
      // A grey matrix has been turned into three channels in the caller's hands; the others are
      // unchanged.
      EXPECT_TRUE(SamePixels(matrix, expected));
      ASSERT_LT(picture.GetPitch(), 0);
      const uint8_t* row = PictureRow(picture, 2);
      // The pitch is negative because rows are stored from the bottom up. Its size is the full row
      // length, so this range is the padding behind the pixels.
      EXPECT_THAT(std::vector(row + width * expected.channels(), row - picture.GetPitch()),
                  testing::Each(0));
    }
  }
}

TEST(MatToCImage, KeepsNothingOfAPictureOfTheSameSize) {
  cv::Mat matrix = Noise(5, 3, 3);
  for (const int height : {3, -3}) {
    CImage picture;
    picture.Create(5, height, 24);
    // Fills 16 bytes, the 15 of five pixels and one of padding, so that leftovers would show.
    for (int y = 0; y < 3; ++y) std::fill_n(PictureRow(picture, y), 16, 0xFF);
    ASSERT_TRUE(MatToCImage(matrix, &picture));
    EXPECT_TRUE(SamePixels(PicturePixels(picture), matrix));
    // Also holds for the picture created with height -3: the drawing leaves rows stored from the
    // bottom up.
    EXPECT_EQ(picture.GetPitch(), -16);
    EXPECT_EQ(PictureRow(picture, 1)[15], 0);
  }
}

TEST(MatToCImage, LeavesOneHoldHoweverOftenItDraws) {
  CImage picture;
  cv::Mat matrix = Noise(1, 1, 3);
  MatToCImage(matrix, &picture);
  MatToCImage(matrix, &picture);
  const platform::HDC context = picture.GetDC();
  picture.ReleaseDC();
  const platform::BITMAP source{1, 1, 4, 24, matrix.data};
  // The ReleaseDC above gave back the hold taken by GetDC, so the context still works through the
  // one left by drawing. One more release ends it, which shows that two drawings did not leave
  // two.
  EXPECT_TRUE(platform::StretchDIBits(context, source));
  picture.ReleaseDC();
  EXPECT_FALSE(platform::StretchDIBits(context, source));
}

TEST(MatToCImage, RefusesWhatItCannotDraw) {
  CImage picture;
  const cv::Mat before = Noise(3, 2, 3);
  FillPicture(picture, before);
  for (cv::Mat matrix : {cv::Mat(), Noise(2, 2, 2), cv::Mat(2, 2, CV_32FC3)}) {
    EXPECT_FALSE(MatToCImage(matrix, &picture));
    EXPECT_TRUE(SamePixels(PicturePixels(picture), before));
  }
  cv::Mat grey = Noise(2, 2, 1);
  EXPECT_FALSE(MatToCImage(grey, nullptr));
  // The matrix is converted before the absent picture is noticed, so it has changed although the
  // call failed.
  EXPECT_EQ(grey.channels(), 3);

  // These sizes need 4.8 billion bytes, more than 32 bits can count. Unlike the refusals above,
  // this failure costs the picture its old contents.
  cv::Mat tooLarge(40000, 40000, CV_8UC3, before.data);  // its pixels are never read
  EXPECT_FALSE(MatToCImage(tooLarge, &picture));
  EXPECT_TRUE(picture.IsNull());
}

// The object is deleted through a CImage pointer, so the derived destructor must run too. The weak
// pointer expires only if the host's own member was destroyed.
TEST(ReleaseImagePtr, DeletesTheHostsOwnKindOfPicture) {
  struct HostPicture : CImage {
    std::shared_ptr<int> resource = std::make_shared<int>();
  };
  auto* picture = new HostPicture;
  const std::weak_ptr<int> resource = picture->resource;
  cv::Mat matrix = Noise(2, 2, 3);
  MatToCImage(matrix, picture);
  _release_image_ptr(picture);
  EXPECT_TRUE(resource.expired());
  _release_image_ptr(nullptr);
}

TEST(GdiplusStart, HappensOnce) {
  EXPECT_EQ(GdiplusStartOnce().GdiplusVersion, 1U);
  const uintptr_t token = gGdiplusToken;
  EXPECT_NE(token, 0U);
  // A second start would hand out a new token, so an unchanged one shows that the call did
  // nothing.
  GdiplusStartOnce();
  EXPECT_EQ(gGdiplusToken, token);
}

}  // namespace
}  // namespace kro
