#pragma once

#include <opencv2/core.hpp>

#include "kestrovale/image.h"

// Between the host's pictures and the matrices that the engine works on.
namespace kro {

// A matrix with pixels of its own. 24 and 32 bits give blue, green, red with the top row first.
// 8 bits give the palette indices in memory order, so a bottom-up picture comes out upside down.
// Empty for any other depth and for an empty or null picture.
cv::Mat CImageToMat(const ATL::CImage* picture);

// Draws a matrix of bytes into a bottom-up bitmap, in place of whatever pixels and holds the
// picture had, and leaves one hold on its device context for the host to release. Three channels
// give 24 bits and four give 32; a grey `matrix` is itself turned into three channels first.
// False, with the picture untouched, for an empty matrix or any other type; false too for a null
// picture and when the bitmap cannot be made.
bool MatToCImage(cv::Mat& matrix, ATL::CImage* picture);

// Deletes a picture that was made with `new`; null is ignored.
void _release_image_ptr(ATL::CImage* picture);

}  // namespace kro
