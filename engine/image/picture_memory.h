#pragma once

#include <opencv2/core/mat.hpp>

namespace kro {

// A count needs a few pictures of several megabytes. The C library hands such blocks back to the
// system when they are freed, and faulting them in again can cost more than the count itself.
//
// While one of these lives, the matrices of _new_picture reuse the blocks of the previous count.
// At its end, the blocks that this count had no use for are freed.
class PictureMemoryScope {
 public:
  PictureMemoryScope();
  ~PictureMemoryScope();
  PictureMemoryScope(const PictureMemoryScope&) = delete;
  PictureMemoryScope& operator=(const PictureMemoryScope&) = delete;
};

// A matrix with unset pixels; outside a scope, an ordinary one.
cv::Mat _new_picture(cv::Size size, int type);

cv::Mat _copy_of(const cv::Mat& picture);

// cv::cvtColor into a new picture of `channels` channels.
cv::Mat _converted(const cv::Mat& picture, int conversion, int channels);

}  // namespace kro
