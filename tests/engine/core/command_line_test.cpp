/*
 * Passes awkward arguments through a shell to the printing program and checks that each arrives
 * unchanged, empty ones included.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/scratch.h"

namespace {

TEST(CommandLine, EveryArgumentComesBackAsItWasGiven) {
  ASSERT_EQ(std::system("'" PRINT_ARGUMENTS R"(' -ec 'a  b' '' '"c" d' 'e\' stål > out)"), 0);
  EXPECT_EQ(support::ReadBytes("out"), "<" PRINT_ARGUMENTS R"(><-ec><a  b><><"c" d><e\><stål>)");
}

}  // namespace
