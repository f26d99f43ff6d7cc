/*
 * Pins down how training lists are read: settings and picture pairs share one file, and a set
 * names further lists. Each test writes its text to a file, reads it back and compares what was
 * collected. A line may be passed over in silence, draw a message or fail the whole read, and the
 * tests tell these outcomes apart.
 */
#include "training/lists.h"

#include "tests/support/engine_test.h"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Lists : public EngineTest {
 protected:
  // A pair needs files that exist, but their contents play no part here, so they are empty. The
  // third name is ä in UTF-8, and the fourth is spelt like a setting.
  Lists() {
    for (const char* name : {"a", "b", "\xC3\xA4", "Iterations"}) WriteBytes(name, "");
  }

  Status Read(const std::string& text) {
    WriteBytes("list", text);
    return _read_train_list(engine, L"list", pairs);
  }

  PicturePairs<std::wstring> pairs;
};

TEST_F(Lists, SettingsAreTakenOnlyInTheirExactForm) {
  // The byte order mark hides the first setting, so Iterations stays at 10000. The later
  // PlateWidth wins, and its leading space and trailing px do no harm. DataType keeps its space,
  // and neither the empty value nor the one with a second colon replaces it. 256.9 is cut to 256.
  ASSERT_EQ(Read("\xEF\xBB\xBFIterations:1\n"
                 "PlateWidth:7\nPlateWidth: 48px\r\nPlateWidthX:5\nplatewidth:5\n#PlateWidth:5\n"
                 "DataType: Steel A\r\nDataType:\nDataType:C:\\data\n"
                 "BatchSize:256.9\nMaxErrorRate:1e-4\nLearningRate:0.5"),
            Status::Ok);
  EXPECT_EQ(std::tie(engine.PlateWidth, engine.DataType, engine.BatchSize, engine.MaxErrorRate,
                     engine.LearningRate, engine.Iterations),
            std::make_tuple(48, " Steel A", 256, 1e-4f, 0.5f, 10000));
  // Even an empty list clears DataType, so the value from the previous list does not carry over.
  ASSERT_EQ(Read(""), Status::Ok);
  EXPECT_EQ(engine.DataType, "");
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Lists, APairIsTwoPathsThatExist) {
  // Two lines give pairs, and a trailing comma is allowed. A doubled comma, a lone name, a first
  // name spelt like a setting and a leading # are passed over without a message. The space in `a,
  // b` belongs to the path, so that file is not found, and for `x,y` only x is named.
  ASSERT_EQ(Read("a,b\r\n\xC3\xA4,a,\na,,b\na\nIterations,a\n#a,b\na, b\nx,y\n"), Status::Ok);
  EXPECT_THAT(pairs.rawPaths, ElementsAre(L"a", L"\u00e4"));
  EXPECT_THAT(pairs.truthPaths, ElementsAre(L"b", L"a"));
  EXPECT_THAT(TakeMessages(), ElementsAre("File not found  b \n", "File not found x \n"));
}

TEST_F(Lists, WhatCannotBeReadIsRefusedByName) {
  // The values are no number, too large for an int, not finite, or too large for a float. In the
  // last case the byte E4 is not valid UTF-8 where it stands, so the message gives the line number
  // instead.
  const std::pair<const char*, const char*> cases[] = {
      {"PlateWidth:wide", "wide"}, {"Iterations:99999999999", "99999999999"},
      {"LearningRate:nan", "nan"}, {"MaxErrorRate:1e99", "1e99"},
      {"BatchSize:3e9", "3e9"},    {"a,b\n\xE4,b\n", "Line 2"}};
  for (const auto& [text, named] : cases) {
    EXPECT_EQ(Read(text), Status::BadInput) << text;
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(named)));
  }
  EXPECT_EQ(_read_train_list(engine, L".", pairs), Status::CannotOpen);
  EXPECT_THAT(TakeMessages(), ElementsAre("File not found: .\n"));
}

TEST_F(Lists, TheNarrowReaderTakesBytesAndPrints) {
  // This name is a single byte that is not valid UTF-8. The narrow reader must pass it through
  // unchanged, where the wide one refuses the line.
  WriteBytes("\xE4", "");
  WriteBytes("list", "\xE4,a\nx,a\n");
  engine.DataType = "kept";
  PicturePairs<std::string> narrow;
  EXPECT_EQ(Printed([&] { _read_train_list_a(engine, "list", narrow); }), "File not found x \n");
  EXPECT_THAT(narrow.rawPaths, ElementsAre("\xE4"));
  EXPECT_EQ(engine.DataType, "kept");
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Lists, ASetNamesEveryLineButItsMarker) {
  // `[TrainList] x` is left out like the plain marker, but the doubled marker, the empty line and
  // `#b` are kept as paths.
  WriteBytes("set", "[TrainList]\r\nlists\\a\n\n[TrainList] x\n[TrainList][TrainList]\n#b");
  std::vector<std::wstring> paths;
  ASSERT_EQ(_read_train_list_set(engine, L"set", paths), Status::Ok);
  EXPECT_THAT(paths, ElementsAre(L"lists\\a", L"", L"[TrainList][TrainList]", L"#b"));
  EXPECT_TRUE(_is_list_set("set"));
  // A byte order mark, a trailing space or lower case in the first line is enough for a file not
  // to count as a set.
  for (const char* text : {"\xEF\xBB\xBF[TrainList]\n", "[TrainList] \n", "[trainlist]\n", ""}) {
    WriteBytes("set", text);
    EXPECT_FALSE(_is_list_set("set")) << text;
  }
}

}  // namespace
}  // namespace kro
