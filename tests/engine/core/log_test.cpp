/*
 * Follows messages to the three places they can go: the callback, standard output and the day's
 * file. The tests cover the text each one gets, then failures and a change of day, and last two
 * threads writing at once.
 */
#include "engine/core/log.h"

#include <filesystem>
#include <regex>
#include <thread>

#include "tests/support/engine_test.h"

namespace kro {
namespace {

using namespace support;
using testing::ElementsAre;

using Logger = EngineTest;

std::string WithoutTimes(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\[\d\d:\d\d:\d\d\])"), "[]");
}

TEST_F(Logger, CallbackOutputAndFileGetTheSameText) {
  const std::string printed = Printed([&] {
    // The percent sign inside the argument must come out as it is, so the finished text is not
    // formatted a second time.
    _log(engine, L"%s 100%%\n", L"\u92fc %d");
    _log(engine, L"no end");
    _log(engine, L"");
    _log(engine, L"two\nlines");
    // A null format leaves no trace, whereas the empty message above still gets an entry in the
    // file, though not in the callback.
    _log(engine, nullptr);
  });
  EXPECT_THAT(TakeMessages(), ElementsAre("\xE9\x8B\xBC %d 100%\n", "no end", "two\nlines"));
  EXPECT_EQ(printed, "\xE9\x8B\xBC %d 100%\nno endtwo\nlines");
  EXPECT_EQ(WithoutTimes(ReadBytes("Log/dll_" + gLogDate + ".log")),
            "[]\xE9\x8B\xBC %d 100%\r\n[]no end\r\n[]\r\n[]two\r\nlines");
}

TEST_F(Logger, WithoutACallbackOnlyTheFileGrowsAndLongMessagesAreCut) {
  engine.MessageCallback = nullptr;
  // Of the 5000 characters 2047 are kept, and the line end is still added after the cut.
  EXPECT_EQ(Printed([&] { _log(engine, L"%s", std::wstring(5000, L'x')); }), "");
  EXPECT_EQ(WithoutTimes(LogText()), "[]" + std::string(2047, 'x') + "\r\n");
}

TEST_F(Logger, OpensTheFileAgainAfterAFailureAndOnANewDay) {
  // A plain file named Log takes the folder's place, so the log cannot be opened. The callback
  // gets the message even so.
  WriteBytes("Log", "");
  _log(engine, L"lost");
  EXPECT_EQ(_log_folder_state(), 0);
  EXPECT_THAT(TakeMessages(), ElementsAre("lost"));

  std::filesystem::remove("Log");
  _log(engine, L"yesterday");
  std::filesystem::rename("Log", "Old");
  // Pretends that the last entry was written on another day. The logger puts the current date
  // back, which is why both files below are found under the same name.
  gLogDate = "19991231";
  _log(engine, L"today");
  EXPECT_EQ(WithoutTimes(LogText()), "[]today\r\n");
  EXPECT_EQ(WithoutTimes(ReadBytes("Old/dll_" + gLogDate + ".log")), "[]yesterday\r\n");
}

TEST_F(Logger, TwoThreadsWriteWholeEntriesWhileTheCallbackChanges) {
  const auto write = [&] {
    for (int i = 0; i < 200; ++i) {
      _log(engine, L"entry");
      // The callback switches on and off under the other thread's feet, yet the file must hold all
      // 400 entries, none torn or lost.
      engine.MessageCallback = i % 2 ? Collect : nullptr;
    }
  };
  std::thread other(write);
  write();
  other.join();
  std::string expected;
  for (int i = 0; i < 400; ++i) expected += "[]entry\r\n";
  EXPECT_EQ(WithoutTimes(LogText()), expected);
}

}  // namespace
}  // namespace kro
