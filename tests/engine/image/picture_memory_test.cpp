/*
 * Pictures made by _new_picture within a PictureMemoryScope draw on pooled blocks; the tests
 * follow data pointers and reference counts to see who still holds a block.
 */
#include "engine/image/picture_memory.h"

#include <gtest/gtest.h>

namespace kro {
namespace {

TEST(PictureMemory, ABlockIsReusedOnlyWhenItsLastViewHasGone) {
  const PictureMemoryScope scope;
  cv::Mat view = _new_picture({10, 10}, CV_8UC3).row(0);
  const uint8_t* block = view.data;
  const cv::Mat other = _new_picture({10, 10}, CV_8UC3);
  EXPECT_NE(other.data, block);
  // The block has 300 bytes: 10 x 10 floats need 400, 10 x 10 single bytes only 100.
  view.release();
  EXPECT_NE(_new_picture({10, 10}, CV_32F).data, block);  // Too small for that.
  EXPECT_EQ(_new_picture({10, 10}, CV_8UC1).data, block);
}

TEST(PictureMemory, TheNextCountKeepsOnlyWhatItUses) {
  cv::Mat survivor;
  {
    const PictureMemoryScope first;
    survivor = _new_picture({100, 100}, CV_8UC1);
  }
  // One reference is the survivor's, the other the pool's.
  EXPECT_EQ(survivor.u->refcount, 2);
  { const PictureMemoryScope second; }
  EXPECT_EQ(survivor.u->refcount, 1);
}

}  // namespace
}  // namespace kro
