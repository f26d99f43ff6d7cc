#pragma once

#include <codecvt>
#include <cstdio>
#include <locale>
#include <string>

#include <kestrovale/kestrovale.h>

// A UTF-8 argument as a wide string; empty when it is not UTF-8.
inline std::wstring Wide(const char* argument) {
  return std::wstring_convert<std::codecvt_utf8<wchar_t>>("", L"").from_bytes(argument);
}

// Loads a picture file, or says why not.
inline bool LoadPicture(const char* path, ATL::CImage& picture) {
  if (picture.Load(Wide(path).c_str()) == 0) return true;
  std::fprintf(stderr, "Cannot read %s: it is missing, or it is not a picture.\n", path);
  return false;
}

// The region is the whole picture, which must therefore be tight on the stack.
inline CountParams WholePicture(const ATL::CImage& picture) {
  return {0, 0, picture.GetWidth(), picture.GetHeight(), 0, -1, -1};
}
