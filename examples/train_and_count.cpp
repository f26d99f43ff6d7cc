// Trains a macro model from a training list, then counts a picture with it.

#include <cwchar>

#include "host.h"

namespace {

int epochs = 0;

// While a callback is set, the library itself shows each message on standard output, right after
// this call. Some messages have no line end, so this supplies it before the next one.
void OnMessage(wchar_t* message) {
  static bool lineIsOpen = false;
  if (lineIsOpen) std::putchar('\n');
  lineIsOpen = message[std::wcslen(message) - 1] != L'\n';
  if (std::wcsncmp(message, L"[Epoch", 6) == 0) ++epochs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Usage: train_and_count LIST MODEL PICTURE\n");
    return 2;
  }
  ATL::CImage picture;
  if (!LoadPicture(argv[3], picture)) return 1;

  const std::wstring model = Wide(argv[2]);
  if (TrainMacroW(Wide(argv[1]).c_str(), model.c_str(), OnMessage) != 0 ||
      InitEngineMacroW(model.c_str()) != 0) {
    std::fprintf(stderr, "The training failed; the messages above say why.\n");
    return 1;
  }
  const CountParams params = WholePicture(picture);
  const int count = CountSheetsMacro(&picture, nullptr, &params, nullptr, nullptr, nullptr);
  if (count < 0) {
    std::fprintf(stderr, "Cannot count %s.\n", argv[3]);
    return 1;
  }
  std::printf("%d sheets, by a model of %d epochs\n", count, epochs);
  return 0;
}
