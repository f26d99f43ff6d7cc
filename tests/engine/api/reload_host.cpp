// A host without any OpenCV of its own, so that unloading the library lets go of all that it
// brought in. It loads, counts and unloads a few times.

#include <dlfcn.h>

#include <string>

#include <kestrovale/kestrovale.h>

int main() {
  const std::string sample = KESTROVALE_SAMPLE;
  const std::wstring path(sample.begin(), sample.end());
  for (int round = 0; round < 3; ++round) {
    void* library = dlopen(KESTROVALE_LIBRARY, RTLD_NOW);
    if (!library) return 1;
    const auto count = reinterpret_cast<decltype(&CountSheetsEst_SimpleForDotnet)>(
        dlsym(library, "CountSheetsEst_SimpleForDotnet"));
    if (!count || count(path.c_str(), -1, -1, -1, -1, nullptr) != 0) return 2;
    if (dlclose(library) != 0 || dlopen(KESTROVALE_LIBRARY, RTLD_NOW | RTLD_NOLOAD)) return 3;
  }
  return 0;
}
