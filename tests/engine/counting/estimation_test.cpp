/*
 * Checks the steps of the estimation method on small hand-made curves: finding marks, filling in
 * absent ones, matching templates and splitting the result into plates. Marks go in as short
 * strings and come back as strings, or are compared field by field where value, kind and score
 * matter. The steps share one mark list that they edit in place, so a test can run one filler
 * after another or look at the list after a split.
 */
#include <climits>

#include "engine/counting/estimation/fillers.h"
#include "engine/counting/estimation/peaks.h"
#include "engine/counting/estimation/templates.h"
#include "engine/counting/marks.h"
#include "tests/engine/counting/mark_text.h"
#include "tests/support/engine_test.h"

namespace kro {
namespace {

using namespace support;
using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;

class Estimation : public EngineTest {
 protected:
  Estimation() {
    // A search can change this threshold, and the change outlasts the call, so it is set anew for
    // each test.
    clear_edge_min_step = 25;
    engine.DebugMode = true;
  }

  std::string Find(const Curve& profile, int pitch, bool noInsert = false) {
    engine._find_peaks_est(profile, pitch, marks, noInsert);
    return Text(marks);
  }

  // On a flat profile of 100 columns, where no gap widens.
  std::string Split(const std::string& text, int minWidth, int maxWidth) {
    const Curve profile(100);
    marks = MarksOn(profile, text);
    engine.Roi.width = 100;
    engine.MinPlateWidth = minWidth;
    engine.MaxPlateWidth = maxWidth;
    CountWorkspace workspace;
    // Edits the mark list as well as filling the workspace, so the marks can be inspected after
    // the split.
    engine._split_plates_est(profile, marks, workspace);
    return Text(workspace.plates);
  }

  Marks marks;
};

TEST_F(Estimation, TheScanMarksExtremaAndTheMiddleOfAPlateau) {
  EXPECT_EQ(Find({5, 4, 3, 2, 3, 4, 5, 4, 3, 2, 3, 4, 5}, 6), "v3 P6 v9");
  // The plateau covers columns 2 to 5, and its mark goes to 3, the middle 3.5 rounded down.
  EXPECT_EQ(Find({3, 1, 5, 5, 5, 5, 1, 3}, 2, true), "v1 P3 v6");
  EXPECT_EQ(Find({1, 2, 1}, INT_MAX), "");
}

TEST_F(Estimation, AlternationFillsInTheFirstExtremum) {
  // Between P0 and P4 the lowest value, 1, stands at 2 and 3, and the first is taken; likewise 8
  // of the equal columns 8 and 9. Between v5 and v7 the curve is flat, so no peak goes in.
  const Curve profile{9, 2, 1, 1, 9, 0, 0, 0, 3, 3, 0};
  marks = MarksOn(profile, "P0 P4 v5 v7 v10");
  _alternate_marks(profile, marks);
  EXPECT_EQ(Text(marks), "P0 v2 P4 v5 v7 P8 v10");
  EXPECT_THAT(marks[1], FieldsAre(2, 1, false, MarkKind::Alternation, 0.8));
}

TEST_F(Estimation, AWideGapGetsItsBalancedDip) {
  const Curve profile{9, 9, 9, 0, 5, 7, 9, 6, 8, 5, 4, 0, 5, 7, 9, 7, 5, 4};
  // The valleys at 3 and 11 lie 8 columns apart. The dip at 7, with 6 between 9 and 8, becomes a
  // valley, although v7 and v11 then follow each other without a peak.
  EXPECT_EQ(Find(profile, 6), "v3 P6 v7 v11 P14");
  EXPECT_THAT(marks[2], FieldsAre(7, 6, false, MarkKind::GapStage, 0.9));
  EXPECT_THAT(TakeMessages(), ElementsAre("Insert valey at pos=1, x=7\n"));
  EXPECT_EQ(Find(profile, 7), "v3 P6 v11 P14");  // 8 columns are not too wide for a pitch of 7.
}

TEST_F(Estimation, AGapOfSixLowersTheClearEdgeThresholdForGood) {
  // This curve is searched before and after one whose valleys, at 2 and 8, are six apart. Only the
  // kept threshold can make the answers differ: the drop from 60 to 40 behind column 5 is 20, too
  // little for the initial 25 but accepted the second time. The new valley shares column 5 with
  // the peak.
  const Curve gapOfSeven{50, 50, 0, 30, 50, 60, 40, 30, 20, 0, 30, 50, 30, 20};
  EXPECT_EQ(Find(gapOfSeven, 4), "v2 P5 v9 P11");
  EXPECT_EQ(Find({50, 50, 0, 30, 50, 60, 55, 30, 0, 30, 50, 30, 20}, 4), "v2 P5 v8 P10");
  EXPECT_EQ(Find(gapOfSeven, 4), "v2 P5 v5 v9 P11");
  EXPECT_EQ(marks[2].score, 0.75);
  EXPECT_THAT(TakeMessages(), ElementsAre("Insert clear edge at pos=1, x=5, value=20.00\n"));
}

TEST_F(Estimation, EachGradientFillerChoosesItsOwnColumn) {
  cv::Mat1b grey(4, 40, 100);
  grey.col(15) = 50;
  grey.col(22) = 99;
  GradientProfile gradient(grey);
  // Column 15 differs by 50 from both neighbours in four rows, 4 * (50 + 50) = 400. Column 16 has
  // such a step on one side only.
  EXPECT_EQ(gradient[15], 400);
  EXPECT_EQ(gradient[16], 200);
  const Curve profile(40);

  // The first mark takes no part, and the new valley goes ahead of the peak at 12.
  marks = MarksOn(profile, "v0 v10 P12 v23");
  // The list is not sorted by position afterwards, since v15 stands before P12.
  _fill_missing_valley(gradient, profile, marks, 6, 1.25f);
  EXPECT_EQ(Text(marks), "v0 v10 v15 P12 v23");
  EXPECT_THAT(marks[2], FieldsAre(15, 0, false, MarkKind::Gradient, 0.8 * 0.75));

  marks = MarksOn(profile, "P1 v17 v27");
  _fill_missing_valley(gradient, profile, marks, 6, 1.25f);
  EXPECT_EQ(Text(marks), "P1 v17 v27");  // Too weak.
  // The call before left the list as it was, so this filler starts from the same marks. Column 22
  // is the middle of 17 and 27, and its step of one grey level is enough here.
  _fill_missing_valley_near_mid(gradient, profile, marks, 6, 1.25f);
  EXPECT_EQ(Text(marks), "P1 v17 v22 v27");
  EXPECT_EQ(marks[2].kind, MarkKind::NearMiddle);
}

TEST_F(Estimation, EveryTemplateFindsItsLeftmostCopy) {
  for (const TemplateRow& row : sheet_templates) {
    const int length = _template_length(row);
    Curve profile(5);
    // Two copies at half the template's height: the match must not depend on scale, and the copy
    // that starts at column 5 has to be among the hits.
    for (int i = 0; i < 2 * length; ++i) profile.push_back(row[i % length] / 2);
    std::vector<TemplateHit> hits;
    engine._match_templates(hits, profile);
    EXPECT_THAT(hits, Contains(FieldsAre(5, 4 + length)));

    profile.resize(5 + length);  // Now it would end on the last column.
    // The list still holds the hits of the first call, so this also needs the matcher to empty it.
    engine._match_templates(hits, profile);
    EXPECT_THAT(hits, testing::Not(Contains(FieldsAre(5, 4 + length))));
  }
}

TEST_F(Estimation, ATemplateHitBecomesOneSheet) {
  const Curve profile(130);
  // The hit on 100 to 114 gives edges at 103 and 111. In the first case the valley at 107 between
  // them goes, while the peaks at 105 and 109 stay. In the second, peaks on the edge columns
  // themselves give way to valleys. Pitches of 16 and INT_MAX leave the marks alone.
  const std::tuple<int, const char*, const char*> cases[] = {
      {6, "v100 P105 v107 P109 v114", "v100 v103 P105 P109 v111 v114"},
      {6, "P103 v107 P111 v114", "v103 v111 v114"},
      {6, "", "v103 v111"},
      {16, "v107", "v107"},
      {INT_MAX, "v107", "v107"}};
  for (const auto& [pitch, before, after] : cases) {
    engine.MinPlateWidth = pitch;
    marks = MarksOn(profile, before);
    engine._insert_plate_edge_marks({{100, 114}}, marks, profile);
    EXPECT_EQ(Text(marks), after);
  }
}

TEST_F(Estimation, TheSplitThinsCrowdedGapsAndAddsTheEnds) {
  // Valley 64 would cut the gap from 60 to 70 into 4 and 6 columns and is passed over. A plate
  // starts one column after a valley and ends on the next.
  EXPECT_EQ(Split("v50 P55 v60 P62 v64 P67 v70 P75 v80", 10, 11), "1-50 51-60 61-70 71-80 81-99");
  EXPECT_THAT(TakeMessages(),
              ElementsAre("Rough Count: 3\n", "Not found Left or Right at peaks[0]\n",
                          "Not found Left or Right at peaks[8]\n"));
  // Thinning does not touch the marks: v64 is still listed, while the ends v0 and v99 have been
  // added.
  EXPECT_EQ(Text(marks), "v0 v50 P55 v60 P62 v64 P67 v70 P75 v80 v99");
  EXPECT_EQ(Split("v50 P53 v56 P58 v60 P65 v70 P75 v80", 10, 11), "1-50 51-60 61-70 71-80 81-99");
  EXPECT_EQ(Split("P5 v50 P55", 10, 11), "");
  EXPECT_EQ(Split("P5 v40 P45 v60 P65", INT_MAX, INT_MAX), "1-40 41-60 61-99");
  EXPECT_EQ(Split("P5 v40 P45 v60 P65", 10, INT_MIN), "");
  engine.DrawPlates = false;
  EXPECT_EQ(Split("P5 v40 P45 v60 P65", 10, 11), "");
}

TEST_F(Estimation, TwoGapsOnOneColumnAreOne) {
  // Taken separately, the second valley at 40 would give a plate from 41 to 40.
  EXPECT_EQ(Split("v0 P20 v40 v40 P60 v80 P90 v99", 10, 11), "1-40 41-80 81-99");
}

}  // namespace
}  // namespace kro
