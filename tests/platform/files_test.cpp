/*
 * Exercises opening, reading and replacing files on a real file system, in the test's own working
 * directory. The replacement tests write an old file, hand ReplaceFile a callback that fills a
 * FILE and reports success as a bool, then compare bytes, mode, owner or folder listing. Cases
 * that close the standard streams or change the user run in a child process under EXPECT_EXIT, and
 * its exit code carries the verdict back.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include <gmock/gmock.h>

#include "tests/support/scratch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using support::ReadBytes;
using support::WriteBytes;
using testing::ElementsAre;

// The lambda owns a copy of the bytes, so the writer outlasts a temporary argument such as "new".
FileWriter Writes(const std::string& bytes) {
  return [bytes](FILE* file) { return WriteValues(file, bytes); };
}

TEST(Files, WidePathsAreUtf8AndBackslashesSeparate) {
  ASSERT_TRUE(CreateFolder(L"bl\u00e4ch"));
  WriteBytes(
      "bl\xC3\xA4"
      "ch/a",
      "xy");
  EXPECT_THAT(*ReadFile(L"bl\u00e4ch\\a"), ElementsAre('x', 'y'));
  // On Linux a plain fopen of a folder for reading succeeds, so OpenFile has to turn folders away
  // itself.
  EXPECT_FALSE(OpenFile(L"bl\u00e4ch", "rb"));
  EXPECT_FALSE(ReadFile(""));
}

TEST(Files, TextIsWrittenWithCrLfAndReadWithout) {
  ASSERT_TRUE(WriteText(OpenFile("t", "wb").get(), "a\n\nb\rc"));
  // A lone \r passes unchanged while each \n gains one: 6 characters become 8 bytes.
  EXPECT_EQ(ReadBytes("t"), "a\r\n\r\nb\rc");
  const File file = OpenFile("t", "rb");
  for (const char* line : {"a", "", "b\rc"}) EXPECT_EQ(ReadLine(file.get()), line);
  EXPECT_FALSE(ReadLine(file.get()));
}

TEST(Files, NoneTakesThePlaceOfAClosedStandardStream) {
  const auto serviceHost = [] {
    // The system hands out the lowest free descriptor, so from here a plain open would get 0.
    for (const int descriptor : {0, 1, 2}) close(descriptor);
    const File log = OpenFile("log", "a+");
    const bool saved = ReplaceFile("model", [](FILE* file) {
      for (const int descriptor : {0, 1, 2}) {
        // F_GETFD fails on a closed descriptor; success here would mean that the log or the file
        // being written sits in a standard slot.
        if (fcntl(descriptor, F_GETFD) != -1) return false;
      }
      return WriteValue(file, 'x');
    });
    _exit(log && saved ? 0 : 1);
  };
  EXPECT_EXIT(serviceHost(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes("model"), "x");
}

TEST(ReplaceFile, KeepsTheGroupWhereItCannotKeepTheOwner) {
  constexpr uid_t kOwner = 1001;
  constexpr uid_t kMember = 1002;
  constexpr gid_t kGroup = 2000;
  WriteBytes("model", "old");
  if (chown("model", kOwner, kGroup) != 0) GTEST_SKIP() << "only root can act as two users";
  fs::permissions("model", fs::perms(0660));
  // The folder comes from mkdtemp with mode 0700, which would keep the second user from creating a
  // file in it.
  fs::permissions(".", fs::perms::all);
  const auto member = [&] {
    // setuid comes last because it gives up the right to make the other two calls. The primary
    // group becomes 1002, so the 2000 expected below cannot come from a new file's default.
    const bool changed = setgroups(1, &kGroup) == 0 && setgid(kMember) == 0 && setuid(kMember) == 0;
    _exit(changed && ReplaceFile("model", Writes("new")) ? 0 : 1);
  };
  EXPECT_EXIT(member(), testing::ExitedWithCode(0), "");
  struct stat status {};
  ASSERT_EQ(stat("model", &status), 0);
  EXPECT_EQ(std::tuple(status.st_uid, status.st_gid, status.st_mode & 0777),
            std::tuple(kMember, kGroup, 0660u));
}

TEST(ReplaceFile, KeepsLinksAndPermissions) {
  WriteBytes("real", "old");
  fs::permissions("real", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real", "link");
  ASSERT_TRUE(ReplaceFile("link", Writes("new")));
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_EQ(ReadBytes("real"), "new");
  EXPECT_EQ(fs::status("real").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReplaceFile, AFailureLeavesTheOldFileAndNothingElse) {
  WriteBytes("model", "old");
  EXPECT_FALSE(ReplaceFile("model", [](FILE*) { return false; }));
  EXPECT_THROW(ReplaceFile("model", [](FILE*) -> bool { throw std::runtime_error(""); }),
               std::runtime_error);
  {
    const support::FileSizeLimit limit(5);  // Only the final flush meets it.
    EXPECT_FALSE(ReplaceFile("model", Writes("0123456789")));
  }
  // Asked before the listing below, so a probe file left by CanReplaceFile would show up there
  // too.
  EXPECT_TRUE(CanReplaceFile("model"));
  EXPECT_EQ(ReadBytes("model"), "old");
  EXPECT_THAT(support::FileNames(), ElementsAre("model"));
}

TEST(ReplaceFile, RefusesWhatIsNoPlainFile) {
  fs::create_directory("folder");
  // Opening a FIFO for writing waits for a reader, so it must be refused before any blocking open.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  for (const char* path : {"", "folder", "pipe", "missing/model", "missing/"}) {
    EXPECT_FALSE(CanReplaceFile(path)) << path;
    EXPECT_FALSE(ReplaceFile(path, Writes("x"))) << path;
  }
}

}  // namespace
}  // namespace platform
