// BMP files, through the library's own reader and through the loader of the file entry.

#include <stdexcept>

#include "engine/image/bmp_image.h"
#include "engine/image/hand_over.h"
#include "engine/image/image_file.h"
#include "tests/fuzz/fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Save("picture.bmp", "BM" + fuzzing::Input(data, size).Rest());
  try {
    kro::BmpImageToMat(kro::BmpImage("picture.bmp"));
  } catch (const std::runtime_error&) {
    // That is how the reader refuses a file.
  }
  ATL::CImage picture;
  fuzzing::Require(kro::_load_image_file(L"picture.bmp", &picture));
  fuzzing::Require(kro::CImageToMat(&picture).cols == picture.GetWidth());
  return 0;
}
