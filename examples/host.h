#pragma once

#include <codecvt>
#include <cstdio>
#include <cstring>
#include <locale>
#include <string>

#include <kestrovale/kestrovale.h>

// A UTF-8 argument as a wide string; empty when it is not UTF-8.
inline std::wstring Wide(const char* argument) {
  return std::wstring_convert<std::codecvt_utf8<wchar_t>>("", L"").from_bytes(argument);
}

// Loads a picture file, or says why not.
inline bool LoadPicture(const char* path, ATL::CImage& picture) {
  ATL::CImage file;
  if (file.Load(Wide(path).c_str()) != 0 ||
      !picture.Create(file.GetWidth(), -file.GetHeight(), file.GetBPP())) {
    std::fprintf(stderr, "Cannot read %s: it is missing, or it is not a picture.\n", path);
    return false;
  }
  // Into a top-down picture, because a count takes the rows of a grey one as they lie in memory.
  for (int y = 0; y < file.GetHeight(); ++y) {
    std::memcpy(static_cast<char*>(picture.GetBits()) + y * picture.GetPitch(),
                static_cast<const char*>(file.GetBits()) + y * file.GetPitch(), picture.GetPitch());
  }
  return true;
}

// The region is the whole picture, which must therefore be tight on the stack.
inline CountParams WholePicture(const ATL::CImage& picture) {
  return {0, 0, picture.GetWidth(), picture.GetHeight(), 0, -1, -1};
}
