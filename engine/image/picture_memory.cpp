#include "engine/image/picture_memory.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace kro {
namespace {

// The pictures made from a block share its reference count, which so tells when it is idle.
struct Block {
  cv::Mat bytes;
  bool used = false;  // In this count.

  // A block far too large would be kept for ever by counts that do not need it.
  bool Fits(size_t size) const {
    return bytes.u->refcount == 1 && bytes.total() >= size && bytes.total() <= 4 * size;
  }
};

std::vector<Block> gBlocks;  // From small to large, so that the first fit is the best.
bool gInScope = false;

Block& block_for(size_t size) {
  const auto idle = std::find_if(gBlocks.begin(), gBlocks.end(),
                                 [&](const Block& block) { return block.Fits(size); });
  if (idle != gBlocks.end()) return *idle;
  const auto larger = std::find_if(gBlocks.begin(), gBlocks.end(),
                                   [&](const Block& block) { return block.bytes.total() > size; });
  return *gBlocks.insert(larger, {cv::Mat(1, static_cast<int>(size), CV_8UC1)});
}

}  // namespace

PictureMemoryScope::PictureMemoryScope() { gInScope = true; }

PictureMemoryScope::~PictureMemoryScope() {
  gInScope = false;
  std::erase_if(gBlocks, [](const Block& block) { return !block.used; });
  for (Block& block : gBlocks) block.used = false;
}

cv::Mat _new_picture(cv::Size size, int type) {
  const size_t bytes = size_t{1} * size.width * size.height * CV_ELEM_SIZE(type);
  if (!gInScope || bytes == 0 || bytes > INT_MAX) return {size, type};
  Block& block = block_for(bytes);
  block.used = true;
  cv::Mat picture(size, type, block.bytes.data);
  picture.u = block.bytes.u;
  picture.addref();
  return picture;
}

cv::Mat _copy_of(const cv::Mat& picture) {
  cv::Mat copy = _new_picture(picture.size(), picture.type());
  picture.copyTo(copy);
  return copy;
}

cv::Mat _converted(const cv::Mat& picture, int conversion, int channels) {
  cv::Mat converted = _new_picture(picture.size(), CV_8UC(channels));
  cv::cvtColor(picture, converted, conversion);
  return converted;
}

}  // namespace kro
