#pragma once

#include <memory>

#include <opencv2/core.hpp>

#include "kestrovale/image.h"
#include "platform/cbitmap.h"

// Conversions between files, pictures, bitmaps and matrices that a count has no need of.
namespace kro {

// The file's type follows from the extension. 0 for null, else 1 even when the saving fails.
int SaveCImage(const ATL::CImage* picture, const wchar_t* path);
int SaveCBitmap(const platform::CBitmap* bitmap, const wchar_t* path);

// Never null: a file that cannot be loaded gives an object without a bitmap.
std::unique_ptr<ATL::CImage> LoadCImage(const wchar_t* path);
std::unique_ptr<platform::CBitmap> LoadCBitmap(const wchar_t* path);

// MatToCImage into a new object; null where that fails.
std::unique_ptr<ATL::CImage> MatToNewCImage(cv::Mat& matrix);
std::unique_ptr<platform::CBitmap> MatToCBitmap(cv::Mat& matrix);

// The rows in memory order, read as 24-bit pixels; empty when their stride does not fit that.
cv::Mat CBitmapToMat(const platform::CBitmap* bitmap);

}  // namespace kro
