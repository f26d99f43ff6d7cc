/*
 * Runs the steps of the learned method on small curves: finding peaks and valleys, splitting at
 * the valleys, and drawing the prediction, marks and plates. The search rewrites the curve it is
 * given, so the tests hand it copies or look at what it left behind. The split gets its marks from
 * text and so does not depend on the search.
 */
#include <climits>

#include "engine/counting/drawing.h"
#include "tests/engine/counting/mark_text.h"
#include "tests/support/engine_test.h"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;

class Learned : public EngineTest {
 protected:
  // A triangle of eight columns for each height, rising from 0.
  static Curve Humps(std::initializer_list<float> heights) {
    // With a height of 80 the columns read 0 20 40 60 80 60 40 20. Peaks therefore stand at 4, 12,
    // 20 and valleys at multiples of 8, the last one on the closing 0.
    Curve curve;
    for (const float height : heights) {
      for (const int quarters : {0, 1, 2, 3, 4, 3, 2, 1}) curve.push_back(height * quarters / 4);
    }
    curve.push_back(0);
    return curve;
  }

  std::string Find(Curve& curve, int pitch) {
    engine._find_peaks(curve, pitch, marks);
    return Text(marks);
  }

  std::string Split(const Curve& curve, const std::string& text, int pitch) {
    std::vector<PlateRecord> plates;
    engine.SetPitch(pitch);
    EXPECT_EQ(engine._split_plates(curve, MarksOn(curve, text), plates), Status::Ok);
    return Text(plates);
  }

  Marks marks;
};

TEST_F(Learned, ShallowHumpsArePruned) {
  // In the fourth case the hump at 12 goes, and its valleys at 8 and 16 become one at 12. When the
  // first or the last hump goes, the valley stays on the end of the curve instead. A single hump
  // leaves one valley in the middle, at 4.
  const std::pair<Curve, const char*> cases[] = {
      {Humps({80, 80, 80}), "v0 P4 v8 P12 v16 P20 v24"},
      {Humps({8, 80, 80}), "v0 P12 v16 P20 v24"},
      {Humps({80, 80, 8}), "v0 P4 v8 P12 v24"},
      {Humps({80, 8, 80, 80}), "v0 P4 v12 P20 v24 P28 v32"},
      // The hump behind a pruned one is not tested.
      {Humps({80, 8, 8, 80, 80}), "v0 P4 v12 P20 v24 P28 v32 P36 v40"},
      {Humps({80}), "v4"}};
  // The search needs a curve it may change, so the cases are copied out of the const table.
  for (auto [curve, expected] : cases) EXPECT_EQ(Find(curve, 4), expected);
}

TEST_F(Learned, MergedValleysLeaveANotchAndPeaksOnTheEndsMoveIn) {
  Curve curve = Humps({80});
  Find(curve, 4);
  // The pruned hump is levelled to 0, and the merged valley is cut to -1, which makes it the
  // single lowest column.
  EXPECT_THAT(curve, ElementsAre(0, 0, 0, 0, -1, 0, 0, 0, 0));
  // Highest on both ends, where the result still has valleys; the peaks stand one column further
  // in.
  curve = {9, 5, 1, 5, 9};
  EXPECT_EQ(Find(curve, 4), "v0 P1 v2 P3 v4");
}

// Out-of-range reads show under the sanitizers.
TEST_F(Learned, NoPitchTakesTheMarksOffTheCurve) {
  // The curves have 2, 3 and 17 columns, so the pitches lie below, at and far above their lengths.
  for (const int pitch : {INT_MIN, -9, 0, 1, 17, 60, INT_MAX}) {
    for (Curve curve : {Curve{1, 2}, Curve{2, 2, 1}, Humps({80, 80})}) {
      Find(curve, pitch);
      for (const PeakRecord& mark : marks) {
        EXPECT_TRUE(mark.pos >= 0 && mark.pos < std::ssize(curve)) << pitch;
      }
    }
  }
}

TEST_F(Learned, AGapWidensUntilItHasDoubled) {
  // Columns 7 and 9, which are 20 high, go to the gap around the valley at 8, while 6 and 10, at
  // 40, stay in the plates. The valleys on the ends do not widen, so column 1 is kept although it
  // is only 20 high.
  EXPECT_EQ(Split(Humps({80, 80}), "v0 P4 v8 P12 v16", 8), "1-6 10-16");
  // A valley this high is not flooded at all.
  EXPECT_EQ(Split({0, 100, 80, 60, 80, 120, 0}, "v0 P1 v3 P5 v6", 3), "1-3 4-6");
  // Without a peak beside it, nothing but the curve's top ends the flood.
  EXPECT_EQ(Split({0, 5, 0, 5, 0}, "v0 v2 v4", INT_MAX), "1-2 3-4");
  engine.DebugMode = true;
  // Only column 8 lies between the last two valleys. Such a plate is reported but not dropped.
  EXPECT_EQ(Split(Curve(9), "v0 v7 v8", 8), "1-7 8-9");
  EXPECT_THAT(TakeMessages(), ElementsAre("Too narrow plate at pos=3\n"));
}

TEST_F(Learned, ThePredictedPictureIsWeightedOrBlended) {
  // The smallest blend becomes 0 and the largest 255. In the first case 1.3 lies 0.3 above the
  // smallest in a range of 0.65, and 0.3 / 0.65 * 255 gives 118.
  const cv::Mat1b grey({1, 4}, {200, 100, 100, 200});
  const auto rendered = [&](const Curve& prediction) {
    cv::Mat output;
    EXPECT_EQ(engine._render_predicted(grey, prediction, output), Status::Ok);
    return std::vector<uint8_t>(output);
  };
  // Otsu's threshold is 100, so the blend is 1.3, 1.0, 1.35 and 1.65.
  EXPECT_THAT(rendered({0, 1, 2, 1}), ElementsAre(118, 0, 137, 255));
  EXPECT_THAT(rendered({0, 0, 0, 0}), ElementsAre(255, 0, 0, 255));
  engine.MicroMode = false;
  // Here grey is multiplied by the prediction, which gives 0, 100, 200 and 500. With 500 scaled to
  // 255, 100 becomes 51 and 200 becomes 102.
  EXPECT_THAT(rendered({0, 1, 2, 2.5}), ElementsAre(0, 51, 102, 255));
  cv::Mat output;
  EXPECT_EQ(engine._render_predicted(grey, {1}, output), Status::BadInput);
}

TEST_F(Learned, MarksAndPlatesAreDrawnInTheirColours) {
  cv::Mat3b picture(30, 30, cv::Vec3b());
  _draw_marks({{5, 5.9f, false, MarkKind::Alternation, 1}, {15, 5, true, MarkKind::Template, 1}},
              picture);
  EXPECT_EQ(picture(5, 8), cv::Vec3b(255, 100, 100));
  EXPECT_EQ(picture(5, 18), cv::Vec3b(44, 255, 44));

  CountWorkspace workspace;
  workspace.plates = {{2, 6, 1.0, 0.6}};
  engine._draw_plates(workspace, &picture);
  // The colour follows the mean of both scores: (1.0 + 0.6) / 2 * 255 = 204. The sum leaves room
  // for just forty such pixels, four columns by ten rows.
  EXPECT_EQ(cv::sum(picture.rowRange(10, 30)), cv::Scalar(0, 204 * 4 * 10, 0));
  EXPECT_EQ(picture(20, 2), cv::Vec3b(0, 204, 0));
  engine.DrawPlates = false;
  engine._draw_plates(workspace, &picture);
  // With the switch off, the two ends show their own scores: 1.0 gives 255 and 0.6 gives 153.
  EXPECT_EQ(picture(29, 2), cv::Vec3b(0, 255, 0));
  EXPECT_EQ(picture(29, 6), cv::Vec3b(0, 153, 0));
}

}  // namespace
}  // namespace kro
