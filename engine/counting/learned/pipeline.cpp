// The learned method: a predictor turns the column profile into a curve with one hump a sheet.

#include <opencv2/imgproc.hpp>

#include "engine/core/log.h"
#include "engine/counting/drawing.h"
#include "engine/counting/learned/predictors.h"
#include "engine/counting/profile.h"
#include "nn/tensor.h"

namespace kro {
namespace {

using Torv::NN::AllFinite;

bool lacks_model(const Engine& engine) {
  if (engine.NetworkKind == Method::Perceptron) return !engine.Mlp;
  return engine.NetworkKind == Method::FullyConnected && !engine.NetworkLearned;
}

// A predictor that has nothing to say leaves the curve as it is, and the profile is searched.
void run_predictor(const Engine& engine, Curve& curve) {
  const Curve& profile = engine.NormalizedProfile;
  if (engine.NetworkKind == Method::Cluster) _predict_cluster(engine, profile, curve);
  if (engine.NetworkKind == Method::FullyConnected) engine._predict_fc(profile, curve);
  if (engine.NetworkKind == Method::Perceptron) _predict_mlp(engine, profile, curve);
}

// Turns the normalised profile into the normalised prediction; false when there is no usable one.
// A blank profile stays blank, for the windows' edge effects would look like sheets.
bool predict(Engine& engine, float curveHeight, Curve& curve) {
  if (_has_range(curve)) run_predictor(engine, curve);
  if (curve.empty() || !AllFinite(curve)) return false;
  engine._normalize_projection(0.0f, curveHeight, curve);
  return AllFinite(curve) && AllFinite(engine.NormalizedProfile);  // The range can overflow.
}

// A flat curve has no humps, whatever the peak scan would make of its ends.
void find_sheets(Engine& engine, Curve& curve, CountWorkspace& workspace) {
  if (_has_range(curve)) engine._find_peaks(curve, engine.MinPlateWidth, workspace.marks);
  engine._split_plates(curve, workspace.marks, workspace.plates);
}

void annotate(Engine& engine, const CountWorkspace& workspace) {
  if (engine.DrawMarks) _draw_marks(workspace.marks, engine.ResultImage);
  if (engine.DrawPlates) engine._draw_plates(workspace, &engine.ResultImage);
  _draw_count(workspace.plates.size(), engine.ResultImage);
  if (engine.DebugMode) _show_image(engine.ResultImage, "");
}

Status fail(Engine& engine, const wchar_t* reason) {
  _log(engine, L"Count failed: %s\n", reason);
  return Status::BadInput;
}

}  // namespace

Status Engine::_count_image(const cv::Mat& picture, CountWorkspace* workspace, float scale) {
  if (NetworkKind == Method::Estimation) return _count_image_est(picture, workspace, scale);
  if (picture.empty()) return Status::EmptyPicture;
  if (!workspace) return Status::BadInput;
  if (lacks_model(*this)) return fail(*this, L"no model has been loaded or trained");
  Scale = scale;
  CurrentResult = workspace;
  workspace->Clear();

  cv::Mat grey = _to_gray8(picture);
  // The annotated picture is made only when somebody will see it; drawing skips an empty one.
  const bool annotated = !HideProjection || DebugMode;
  ResultImage.release();
  if (annotated) cv::cvtColor(grey, ResultImage, cv::COLOR_GRAY2BGR);
  _vertical_median_filter(grey, grey);
  workspace->images.push_back({"Blurred", grey});

  Curve curve;
  if (const Status status = _get_projection(grey, &curve); status != Status::Ok) return status;
  if (PlateWidth == kNetworkWindow || !HasPitch()) {
    _estimate_pitch(curve, grey.cols / 10, MinPlateWidth, MaxPlateWidth);
  }
  const int curveHeight = grey.rows / 2;
  _normalize_projection(0.0f, static_cast<float>(curveHeight), curve);
  if (DrawMarks) _draw_projection(curve, ResultImage, kYellow);

  if (!predict(*this, static_cast<float>(curveHeight), curve)) {
    return fail(*this, L"the model's prediction is empty or not finite");
  }
  if (DrawMarks) _draw_projection(curve, ResultImage, kRed);
  workspace->images.push_back({"Predicted", {}});
  _render_predicted(grey, curve, workspace->images.back().image);

  find_sheets(*this, curve, *workspace);
  workspace->profile = NormalizedProfile;

  if (annotated) annotate(*this, *workspace);
  if (!HideProjection) workspace->images.push_back({"Projection", ResultImage});
  ResultImage.release();
  return Status::Ok;
}

}  // namespace kro
