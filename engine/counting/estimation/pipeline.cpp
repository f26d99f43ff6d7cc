// The estimation method: the sheets are the bands between the valleys of the column profile.

#include <opencv2/imgproc.hpp>

#include "engine/core/log.h"
#include "engine/counting/drawing.h"
#include "engine/counting/estimation/fillers.h"
#include "engine/counting/estimation/templates.h"
#include "engine/counting/marks.h"
#include "engine/counting/profile.h"
#include "engine/image/picture_memory.h"

namespace kro {
namespace {

// At this pitch and below, the picture is too coarse to count as it is.
constexpr int kCoarsePitch = 3;

// In a picture this narrow, a pitch above kNarrowPicturePitch is not believed.
constexpr int kNarrowPictureFrom = 211;
constexpr int kNarrowPictureTo = 269;
constexpr int kNarrowPicturePitch = 10;

// On the enlarged picture an estimate outside this range gives way to its lower end.
constexpr int kEnlargedPitchFrom = 5;
constexpr int kEnlargedPitchTo = 7;

// At normal size only this pitch has its valleys filled, and with many marks only in part.
constexpr int kFilledPitch = 6;
constexpr size_t kManyMarks = 699;

// A count in this range, at this pitch and normal size, gets a second look.
constexpr int kRepairPitch = 4;
constexpr size_t kRepairCountFrom = 336;
constexpr size_t kRepairCountTo = 344;

// The fillers search between two valleys that are more than this many pitches apart.
constexpr float kWideGapFactor = 1.25f;

Status settle_pitch(Engine& engine, const Curve& profile) {
  const int columns = static_cast<int>(profile.size());
  int& pitch = engine.MinPlateWidth;
  const bool estimate = !engine.HasPitch();
  if (estimate) {
    engine._estimate_pitch_est(profile, columns / 10, pitch, engine.MaxPlateWidth);
    if (engine.Scale > 1.0f && (pitch < kEnlargedPitchFrom || pitch > kEnlargedPitchTo)) {
      engine.SetPitch(kEnlargedPitchFrom);
    }
  }
  const bool narrow = columns >= kNarrowPictureFrom && columns <= kNarrowPictureTo;
  if (pitch <= kCoarsePitch || (narrow && pitch > kNarrowPicturePitch)) {
    return Status::CountAgainEnlarged;
  }
  if (estimate && engine.MaxPlateWidth < 2) {
    _log(engine, L"Count failed: no sheet pitch was found; pass the plate width limits\n");
    return Status::BadInput;
  }
  return Status::Ok;
}

// The stages from the normalised profile to the plates, and what they hand to one another.
class SheetSearch {
 public:
  SheetSearch(Engine& engine, const cv::Mat& grey, const Curve& profile)
      : engine_(engine), grey_(grey), profile_(profile), gradient_(grey) {}

  Marks Run() {
    engine_._match_templates(hits_, engine_.NormalizedProfile);
    _sort_template_hits(hits_);
    engine_._find_peaks_est(profile_, Pitch(), marks_, false);
    FillMissingValleys();
    SplitPlates();
    if (NeedsRepair()) {
      FillByGradientAndClassifier();
      SplitPlates();
    }
    return std::move(marks_);
  }

 private:
  int Pitch() const { return engine_.MinPlateWidth; }

  void FillMissingValleys() {
    const bool enlarged = engine_.Scale > 1.0f;
    if (!enlarged && Pitch() != kFilledPitch) return;
    _fill_missing_valley_near_mid(gradient_, profile_, marks_, Pitch(), kWideGapFactor);
    if (enlarged || marks_.size() < kManyMarks) FillByGradientAndClassifier();
  }

  void FillByGradientAndClassifier() {
    _fill_missing_valley(gradient_, profile_, marks_, Pitch(), kWideGapFactor);
    engine_._fill_missing_valley_svm(grey_, profile_, marks_, Pitch(), kWideGapFactor);
  }

  void SplitPlates() {
    _draw_marks(marks_, engine_.ResultImage);
    engine_._insert_plate_edge_marks(hits_, marks_, profile_);
    _alternate_marks(profile_, marks_);
    engine_._split_plates_est(profile_, marks_, *engine_.CurrentResult);
  }

  bool NeedsRepair() const {
    const size_t count = engine_.CurrentResult->plates.size();
    return engine_.Scale == 1.0f && Pitch() == kRepairPitch && count >= kRepairCountFrom &&
           count <= kRepairCountTo;
  }

  Engine& engine_;
  const cv::Mat& grey_;
  const Curve& profile_;
  GradientProfile gradient_;
  std::vector<TemplateHit> hits_;
  Marks marks_;
};

}  // namespace

Status Engine::_count_image_est(const cv::Mat& picture, CountWorkspace* workspace, float scale) {
  Scale = scale;
  if (picture.empty()) return Status::EmptyPicture;
  if (!workspace) return Status::BadInput;
  CurrentResult = workspace;
  workspace->Clear();

  cv::Mat grey = _to_gray8(picture);
  if (DebugMode) _show_image(grey, "");
  if (UseEdgeNet) grey = _detect_edges(grey);
  _vertical_median_filter(grey, grey);
  workspace->images.push_back({"Blurred", grey});

  Curve profile;
  if (const Status status = _get_projection(grey, &profile); status != Status::Ok) return status;
  if (const Status status = settle_pitch(*this, profile); status != Status::Ok) return status;
  const int curveHeight = grey.rows / 3;
  _normalize_projection(0.0f, static_cast<float>(curveHeight), profile);

  ResultImage = _converted(grey, cv::COLOR_GRAY2BGR, 3);
  _draw_projection(profile, ResultImage, kRed);
  workspace->images.push_back({"Projection", _copy_of(ResultImage)});

  workspace->marks = SheetSearch(*this, grey, profile).Run();
  workspace->profile = NormalizedProfile;

  _draw_plates(*workspace, &ResultImage);
  _draw_count(workspace->plates.size(), ResultImage);
  if (DebugMode) _show_image(ResultImage, "");
  workspace->images.push_back({"Peaks", std::move(ResultImage)});
  return Status::Ok;
}

}  // namespace kro
