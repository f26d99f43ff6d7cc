#include "engine/counting/count_worker.h"

#include <algorithm>
#include <optional>

#include <opencv2/imgproc.hpp>

#include "engine/core/log.h"
#include "engine/image/hand_over.h"
#include "engine/image/picture_memory.h"

namespace kro {
namespace {

constexpr int kLeastHeight = 200;
constexpr int kEnlargement = 2;

enum PeakJudgement { kNoMark = 0, kValleyMark = 1, kPeakMark = 2 };

// In 64 bits, since the host's numbers may be anything.
struct Region {
  int64_t left, top, right, bottom;

  Region Enlarged() const {
    return {left * kEnlargement, top * kEnlargement, right * kEnlargement, bottom * kEnlargement};
  }
  cv::Rect Rect() const {
    return {_saturate(left), _saturate(top), _saturate(right - left), _saturate(bottom - top)};
  }
  bool LiesIn(const cv::Mat& picture) const {
    return 0 <= left && left <= right && right <= picture.cols &&  //
           0 <= top && top <= bottom && bottom <= picture.rows;
  }
};

Region requested_region(const CountParams& p, const cv::Mat& picture) {
  if (p.left == -1 || p.top == -1 || p.right == -1 || p.bottom == -1) {
    return {0, 0, picture.cols - 1, picture.rows - 1};
  }
  return {p.left, p.top, p.right, p.bottom};
}

bool check_region(Engine& engine, const Region& region, const cv::Mat& picture) {
  if (!region.LiesIn(picture)) {
    _trace(engine, L"CountSheets Error: ROI out side of image!");
  } else if (region.left > picture.cols / 3 || region.right < 2 * int64_t{picture.cols} / 3) {
    _trace(engine, L"Limit input ROI is less than both sides 30 percentage image size");
  } else if (region.bottom - region.top < kLeastHeight) {
    _log(engine, L"Image height must be larger than %d pixels!", kLeastHeight);
  } else {
    return true;
  }
  return false;
}

// For limits that serve one count alone, such as those of an enlarged pass. With a model loaded
// nothing else would replace them, so this puts back the ones from before the count.
class LimitsRestorer {
 public:
  LimitsRestorer(Engine& engine, const cv::Vec2i& limits) : engine_(engine), limits_(limits) {}
  ~LimitsRestorer() {
    if (!gEngineInitialized) return;
    engine_.MinPlateWidth = limits_[0];
    engine_.MaxPlateWidth = limits_[1];
  }
  LimitsRestorer(const LimitsRestorer&) = delete;
  LimitsRestorer& operator=(const LimitsRestorer&) = delete;

 private:
  Engine& engine_;
  cv::Vec2i limits_;
};

cv::Mat resized(const cv::Mat& picture, cv::Size size, int interpolation) {
  cv::Mat result = _new_picture(size, picture.type());
  cv::resize(picture, result, size, 0, 0, interpolation);
  return result;
}

// Counts at normal size and, when the pipeline asks for it, once more at double size.
Status run_passes(Engine& engine, cv::Mat picture, const Region& region, const CountParams& params,
                  CountWorkspace& workspace) {
  const cv::Vec2i limitsBefore(engine.MinPlateWidth, engine.MaxPlateWidth);
  const Status status = engine._count_image(picture(engine.Roi), &workspace, 1.0f);
  if (status != Status::CountAgainEnlarged) return status;

  const LimitsRestorer restorer(engine, limitsBefore);
  picture = resized(picture, picture.size() * kEnlargement, cv::INTER_LANCZOS4);
  engine.MinPlateWidth = _saturate(int64_t{params.minPlateWidth} * kEnlargement);
  engine.MaxPlateWidth = _saturate(int64_t{params.maxPlateWidth} * kEnlargement);
  engine.Roi = region.Enlarged().Rect();  // Inside again, as picture and region grew alike.
  return engine._count_image(picture(engine.Roi), &workspace, kEnlargement);
}

int host_column(const Engine& engine, int column) {
  return static_cast<int>(static_cast<float>(column + engine.Roi.x) / engine.Scale);
}

void hand_out_sheets(const Engine& engine, const CountWorkspace& workspace, SheetResult* sheets) {
  for (const PlateRecord& plate : workspace.plates) {
    *sheets++ = {host_column(engine, plate.start), host_column(engine, plate.end)};
  }
}

int hand_out_graph(const Engine& engine, const CountWorkspace& workspace, int capacity,
                   GraphRecord* graph) {
  const int count = std::clamp(capacity, 0, static_cast<int>(workspace.profile.size()));
  for (int i = 0; i < count; ++i) {
    graph[i] = {host_column(engine, i), workspace.profile[i], kNoMark, 0.0};
  }
  for (const PeakRecord& mark : workspace.marks) {
    if (mark.pos < 0 || mark.pos >= count) continue;
    graph[mark.pos].peakJudgement = mark.isMax ? kPeakMark : kValleyMark;
    graph[mark.pos].gapScore = mark.isMax ? 0.0 : mark.score;
  }
  return count;
}

bool hand_out_picture(Engine& engine, CountWorkspace& workspace, ATL::CImage* output) {
  cv::Mat& picture = workspace.images.back().image;
  if (engine.Scale != 1.0f)
    picture = resized(picture, picture.size() / kEnlargement, cv::INTER_LINEAR);
  if (MatToCImage(picture, output)) return true;
  _log(engine, L"Count failed: the output picture cannot be made\n");
  return false;
}

// A micro model's limits are its network's window, or the pitch of some other picture.
bool estimates_beside_micro_model(const Engine& engine) {
  return engine.NetworkKind == Method::Estimation && engine.MicroMode && engine.NetworkLearned;
}

// Fills the workspace; false when the picture, the region or the pipeline fails.
bool count(Engine& engine, const ATL::CImage* input, const CountParams& params,
           CountWorkspace& workspace) {
  cv::Mat picture = CImageToMat(input);
  if (picture.empty()) {
    _trace(engine, input ? L"CountSheets Error: Image empty!" : L"CountSheets Error: No Input!");
    return false;
  }
  std::optional<LimitsRestorer> restorer;
  if (estimates_beside_micro_model(engine)) {
    restorer.emplace(engine, cv::Vec2i(engine.MinPlateWidth, engine.MaxPlateWidth));
  }
  if (!gEngineInitialized || restorer) {
    engine.MinPlateWidth = params.minPlateWidth;
    engine.MaxPlateWidth = params.maxPlateWidth;
  }
  const Region region = requested_region(params, picture);
  engine.Roi = region.Rect();
  if (!check_region(engine, region, picture)) return false;

  const Status status = run_passes(engine, std::move(picture), region, params, workspace);
  if (status != Status::Ok) _trace(engine, L"CountSheets Error code: %d", status);
  return status == Status::Ok;
}

}  // namespace

int _count_sheets(Engine& engine, const ATL::CImage* input, SheetResult* sheets, CountParams params,
                  int* columnCount, GraphRecord* graph, ATL::CImage* output) {
  const PictureMemoryScope memory;
  CountWorkspace workspace;
  if (!count(engine, input, params, workspace)) return kFailure;

  const int found = static_cast<int>(workspace.plates.size());
  // The picture comes first: it alone can still fail.
  if (output && !hand_out_picture(engine, workspace, output)) return kFailure;
  if (sheets && found <= params.maxSheets) hand_out_sheets(engine, workspace, sheets);
  if (graph && columnCount) *columnCount = hand_out_graph(engine, workspace, *columnCount, graph);
  return found;
}

}  // namespace kro
