/*
 * Checks UTF-8 conversion, number parsing and wide formatting with fixed inputs, no state passing
 * from one test to the next.
 */
#include "platform/text.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/format.h"

namespace platform {
namespace {

TEST(Utf8, EveryLengthConvertsBothWays) {
  const std::wstring wide = L"a\u00e4\u92fc\U0001F600";
  const std::string bytes = "a\xC3\xA4\xE9\x8B\xBC\xF0\x9F\x98\x80";
  EXPECT_EQ(ToUtf8(wide), bytes);
  EXPECT_EQ(FromUtf8(bytes), wide);
  // A lone surrogate has no UTF-8 form and becomes U+FFFD, three bytes.
  EXPECT_EQ(ToUtf8(std::wstring(1, 0xD800)), "\xEF\xBF\xBD");
}

TEST(Utf8, MalformedBytesAreRecognised) {
  // In order: a stray continuation byte, a cut-off sequence, a wrong second byte, an overlong
  // slash, a surrogate, a value above U+10FFFF, and a byte UTF-8 never uses.
  for (const char* bytes :
       {"\x80", "\xC3", "\xC3(", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
    EXPECT_FALSE(IsUtf8(bytes)) << testing::PrintToString(bytes);
  }
  EXPECT_EQ(FromUtf8("a\xE9z"), L"a\uFFFDz");
}

TEST(Numbers, ParseTheirBeginningOrNotAtAll) {
  EXPECT_EQ(ParseInt(" 48px"), 48);
  EXPECT_EQ(ParseFloat("1e-4 or so"), 1e-4f);
  EXPECT_EQ(ParseFloat("\t+.5"), 0.5f);
  EXPECT_EQ(ParseFloat("0x10"), 0.0f);
  // 2147483648 is INT_MAX plus one: overflow gives no value rather than a clamped one.
  for (const char* text : {"", "x1", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
  for (const char* text : {"", "x1", "1e39", "nan", "inf"}) EXPECT_FALSE(ParseFloat(text)) << text;
}

TEST(FormatWide, ArgumentsKeepTheirTypesAndAreNeverFormats) {
  EXPECT_EQ(
      FormatWide(L"%s|%ls|%ld|0x%04x|%.02lf %%|%llums", {L"5%d", "\xC3\xA4", -7, 10, 0.5f, 42}),
      L"5%d|\u00e4|-7|0x000a|0.50 %|42ms");
  // 101 digits, the point and six decimals make 108, so long results must not be cut.
  EXPECT_EQ(FormatWide(L"%f", {1e100}).size(), 108u);
  EXPECT_THROW(FormatWide(L"%d", {L"text"}), std::invalid_argument);
  EXPECT_THROW(FormatWide(L"%d %d", {1}), std::invalid_argument);
}

}  // namespace
}  // namespace platform
