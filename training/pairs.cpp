/*
 * Turns listed picture pairs into labelled profiles and hands them over one at a time. _read_pairs
 * loads both pictures and checks their sizes; label then takes the profile from the raw picture
 * and the gaps from the truth. Each result is a temporary, so `use` must copy what it wants to
 * keep.
 */
#include "training/pairs.h"

#include "engine/core/file_helpers.h"
#include "engine/counting/profile.h"

namespace kro {
namespace {

cv::Mat read_picture(const std::wstring& path) { return _read_gray_image(path); }
cv::Mat read_picture(const std::string& path) { return _read_gray_image_a(path); }

// The profile is made exactly as a count makes it.
LabelledProfile label(Engine& engine, size_t index, cv::Mat raw, const cv::Mat& truth) {
  LabelledProfile labelled{index, {}, {}, {}};
  // A cv::Mat copy shares its pixels, so the caller's picture may change too; _read_pairs does not
  // use it afterwards.
  _vertical_median_filter(raw, raw);
  _get_projection(raw, &labelled.profile);
  engine._normalize_projection(0.0f, 1.0f, labelled.profile);
  std::vector<int> row;
  // Cannot report an empty picture here, as the truth has the size of a raw picture that is not
  // empty.
  _get_ground_truth_row(truth, row);
  _find_ground_truth_bands(row, labelled.centres, &labelled.bands);
  return labelled;
}

}  // namespace

template <class String>
Status _read_pairs(Engine& engine, const PicturePairs<String>& pairs, PairReading reading,
                   const std::function<void(const LabelledProfile&)>& use) {
  const auto& [rawPaths, truthPaths] = pairs;
  if (rawPaths.size() != truthPaths.size()) {
    _report(engine, reading.mismatch,
            L"Number of the raw images and the ground truth images are not equal\n");
    return Status::BadInput;
  }
  for (size_t i = 0; i < rawPaths.size(); ++i) {
    // The status is still Ok after a stop, so a caller has to look at the request itself.
    if (reading.stoppable && engine.Handshake.StopRequest) break;
    _report(engine, reading.progress, L"[%i/%i]Extracting features for files %ls and %ls\n", i + 1,
            rawPaths.size(), rawPaths[i], truthPaths[i]);
    const cv::Mat raw = read_picture(rawPaths[i]);
    const cv::Mat truth = read_picture(truthPaths[i]);
    if (raw.rows != truth.rows || raw.cols != truth.cols) {
      _report(engine, reading.progress, L"Size of the 2 images is not equal: %ls \t %ls",
              rawPaths[i], truthPaths[i]);
    } else if (!raw.empty()) {
      // Skipped pairs leave holes in the indexes, since `i` counts the list's entries.
      use(label(engine, i, raw, truth));
    }
  }
  return Status::Ok;
}

// The template's body is in this file, so each string type needs its instantiation here to link.
template Status _read_pairs(Engine&, const PicturePairs<std::wstring>&, PairReading,
                            const std::function<void(const LabelledProfile&)>&);
template Status _read_pairs(Engine&, const PicturePairs<std::string>&, PairReading,
                            const std::function<void(const LabelledProfile&)>&);

}  // namespace kro
