/*
 * Compares the median filter and the projection with plain reference versions over many picture
 * sizes, then checks grey conversion, normalising and the small curve helpers on numbers worked
 * out by hand. Outputs are often filled beforehand, which shows whether a call replaces them, adds
 * to them or leaves them alone.
 */
#include "engine/counting/profile.h"

#include "engine/counting/curve_tools.h"
#include "tests/support/engine_test.h"
#include "tests/support/pictures.h"
#include "tests/support/plain_profile.h"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;

using Profile = EngineTest;

TEST_F(Profile, FilterAndProjectionEqualTheirPlainForms) {
  for (const int width : {1, 22, 23, 26, 27, 38, 39, 101}) {
    for (const int height : {1, 4, 11, 12, 23, 200}) {
      for (const int channels : {1, 3}) {
        // A view, so that reading beyond its edges would show; and once more with many ties.
        const cv::Mat noise = Noise(width + 4, height + 4, channels)({2, 2, width, height});
        for (const cv::Mat& source : {noise, cv::Mat(noise / 100 * 100)}) {
          SCOPED_TRACE(testing::Message() << width << " x " << height << " x " << channels);
          // Shares its pixels with `source` and is then both input and output. The filter must
          // write to new memory, or the plain version below would start from pixels already
          // filtered.
          cv::Mat filtered = source;
          _vertical_median_filter(filtered, filtered);
          ASSERT_TRUE(SamePixels(filtered, PlainMedianFilter(source)));
          Curve profile{7};
          // As one channel, a colour picture is three times as wide, and its profile has an entry
          // for each byte column. The old 7 must be gone.
          ASSERT_EQ(_get_projection(source.reshape(1), &profile), Status::Ok);
          ASSERT_EQ(profile, PlainProjection(source.reshape(1)));
        }
      }
    }
  }
}

TEST_F(Profile, OddPicturesPassUnfiltered) {
  cv::Mat filtered;
  _vertical_median_filter(Noise(40, 40, 4), filtered);
  EXPECT_TRUE(SamePixels(filtered, Noise(40, 40, 4)));
  _vertical_median_filter({}, filtered);
  Curve profile{7};
  EXPECT_EQ(_get_projection(filtered, &profile), Status::EmptyPicture);
  // A refused picture leaves the profile as it was.
  EXPECT_THAT(profile, ElementsAre(7));
  EXPECT_EQ(_get_projection(Noise(1, 1, 1), nullptr), Status::BadInput);
}

TEST_F(Profile, GreyIsWeightedAsBlueGreenRed) {
  for (const int type : {CV_8UC3, CV_8UC4}) {
    // Pure blue has a weight of 0.114, and 0.114 * 255 rounds to 29. A fourth channel changes
    // nothing.
    EXPECT_EQ(_to_gray8(cv::Mat(1, 1, type, cv::Scalar(255, 0, 0, 255))).at<uint8_t>(0), 29);
  }
}

TEST_F(Profile, NormalisingKeepsTheUnitForm) {
  Curve curve{10, 20, 30};
  engine._normalize_projection(5, 105, curve);
  EXPECT_THAT(curve, ElementsAre(5, 55, 105));
  curve.clear();
  // An empty curve does not touch the unit form, so the values checked next are still those of 10,
  // 20 and 30.
  engine._normalize_projection(0, 1, curve);
  EXPECT_THAT(engine.NormalizedProfile, ElementsAre(0, 0.5, 1));

  curve = {8, 8};
  engine._normalize_projection(5, 105, curve);
  // Without any spread there is nothing to divide by, so the lower limit is used and the unit form
  // is 0.
  EXPECT_THAT(curve, ElementsAre(5, 5));
  EXPECT_THAT(engine.NormalizedProfile, ElementsAre(0, 0));
}

TEST(CurveTools, AverageProjectAndBlend) {
  Curve curve{1, 2, 3, 4, 5};
  EXPECT_EQ(_moving_average(&curve, 2), Status::Ok);
  EXPECT_THAT(curve, ElementsAre(0, 0, 4.5, 6, 0));
  EXPECT_EQ(_moving_average(nullptr, 2), Status::BadInput);

  curve = {9};
  // The column means 1.5 and 20 are added behind the 9 that was there, unlike _get_projection,
  // which starts afresh.
  EXPECT_EQ(_get_mean_projection(cv::Mat1b({2, 2}, {1, 10, 2, 30}), &curve), Status::Ok);
  EXPECT_THAT(curve, ElementsAre(9, 1.5, 20));

  EXPECT_EQ(_blend_profiles({4, 8, 1}, 0.25f, {0, 4, 1}, curve), Status::Ok);
  // The weight belongs to the first curve: 0.25 * 4 + 0.75 * 0 = 1 and 0.25 * 8 + 0.75 * 4 = 5.
  // The 20 is left from the call before, so the order of the two calls matters.
  EXPECT_THAT(curve, ElementsAre(1, 5, 20));
  EXPECT_EQ(_two_thirds(4.5f), 3.0f);
}

}  // namespace
}  // namespace kro
