// Counts the sheets in a picture without a model, and saves the annotated picture.

#include "host.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: count_picture PICTURE ANNOTATED\n");
    return 2;
  }
  ATL::CImage picture;
  if (!LoadPicture(argv[1], picture)) return 1;

  const CountParams params = WholePicture(picture);
  ATL::CImage annotated;
  // No sheet array is passed, so a maxSheets of 0 does not matter: the count is returned all the
  // same.
  const int count = CountSheetsEst(&picture, nullptr, &params, nullptr, nullptr, &annotated);
  // Ends the hold that the count left on the picture. The pixels stay, so it can still be saved
  // below.
  ReleaseCImage(&annotated);
  // A failure is just -1, so the reason is inferred from the height.
  if (count < 0) {
    std::fprintf(stderr, "Cannot count %s: %s.\n", argv[1],
                 picture.GetHeight() < 200 ? "it is lower than 200 rows"
                                           : "no regular row of sheets was found in it");
    return 1;
  }
  std::printf("%d sheets\n", count);

  if (annotated.Save(Wide(argv[2]).c_str()) != 0) {
    std::fprintf(stderr, "Cannot save the annotated picture as %s.\n", argv[2]);
    return 1;
  }
  std::printf("The annotated picture is %s\n", argv[2]);
  return 0;
}
