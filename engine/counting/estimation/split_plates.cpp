// Picks the valleys that are real gaps, and makes a plate between each two of them.

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/counting/plates.h"

namespace kro {
namespace {

// A gap is in doubt when its two neighbours are less than this many pitches apart.
constexpr float kCrowdedPitches = 1.5f;

// Looks through `count` marks from `index` in `direction`, as far as the list goes.
bool peak_beside(const Marks& marks, int index, int direction, int64_t count) {
  for (int i = index + direction; count > 0 && i >= 0 && i < std::ssize(marks); i += direction) {
    if (marks[i].isMax) return true;
    --count;
  }
  return false;
}

// The valleys with a peak on both sides, and one more at each end. MaxPlateWidth counts marks
// here, not columns.
Gaps candidate_gaps(Engine& engine, const Marks& marks) {
  const Gaps valleys = _valleys(marks);
  if (engine.DebugMode) _log(engine, L"Rough Count: %d\n", std::ssize(valleys) - 2);
  const int64_t reach = int64_t{engine.MaxPlateWidth} - 1;
  Gaps gaps;
  size_t next = 0;  // The valley behind the last candidate.
  for (size_t i = 0; i < valleys.size(); ++i) {
    const int index = valleys[i].index;
    if (peak_beside(marks, index, -1, reach) && peak_beside(marks, index, +1, reach)) {
      if (gaps.empty() && i > 0) gaps.push_back(valleys[i - 1]);
      gaps.push_back(valleys[i]);
      next = i + 1;
    } else if (engine.DebugMode) {
      _log(engine, L"Not found Left or Right at peaks[%d]\n", index);
    }
  }
  if (!gaps.empty() && next < valleys.size()) gaps.push_back(valleys[next]);
  return gaps;
}

// Where two gaps crowd, drops the one without which the spacing is nearer to the pitch.
Gaps thin_out(const Gaps& gaps, int pitch) {
  const auto span = [&](size_t from, size_t to) { return gaps[to].pos - gaps[from].pos; };
  const auto misfit = [&](size_t before, size_t kept, size_t after) {
    return std::abs(int64_t{span(before, kept)} - pitch) +
           std::abs(int64_t{span(kept, after)} - pitch);
  };
  Gaps kept;
  bool afterDrop = false;  // The gap behind one that lost its own test is not tested.
  for (size_t k = 0; k < gaps.size(); ++k) {
    const bool crowded =
        k > 0 && k + 1 < gaps.size() && !afterDrop &&
        static_cast<float>(span(k - 1, k + 1)) / static_cast<float>(pitch) < kCrowdedPitches;
    afterDrop =
        crowded && !(k + 2 < gaps.size() && misfit(k - 1, k, k + 2) < misfit(k - 1, k + 1, k + 2));
    if (afterDrop) continue;
    kept.push_back(gaps[k]);
    if (crowded) ++k;  // The next one goes instead.
  }
  return kept;
}

// The ends of the region count as gaps.
void add_border_gaps(int lastColumn, Marks& marks, Gaps& gaps) {
  marks.insert(marks.begin(), {0, 0.0f, false, MarkKind::Alternation, 1.0});
  for (IndexedPeak& gap : gaps) ++gap.index;
  gaps.insert(gaps.begin(), {marks.front(), 0});
  marks.push_back({lastColumn, 0.0f, false, MarkKind::Alternation, 1.0});
  gaps.push_back({marks.back(), static_cast<int>(marks.size()) - 1});
}

// Two gaps on one column would enclose a sheet that is not there.
void drop_repeated_gaps(Gaps& gaps) {
  gaps.erase(std::unique(gaps.begin(), gaps.end(), [](auto& a, auto& b) { return a.pos == b.pos; }),
             gaps.end());
}

}  // namespace

void Engine::_split_plates_est(const Curve& profile, Marks& marks, CountWorkspace& workspace) {
  workspace.plates.clear();
  Gaps gaps = thin_out(candidate_gaps(*this, marks), MinPlateWidth);
  if (gaps.size() < 2) return;

  const float givenWidth = static_cast<float>(int64_t{MinPlateWidth} + MaxPlateWidth) * 0.5f;
  const float width = (givenWidth + static_cast<float>(gaps.back().pos - gaps.front().pos)) /
                      static_cast<float>(gaps.size());
  add_border_gaps(Roi.width - 1, marks, gaps);
  drop_repeated_gaps(gaps);
  if (!DrawPlates) return;
  workspace.plates =
      _plates_between(*this, profile, marks, gaps, static_cast<int64_t>(width), width * 0.5);
}

}  // namespace kro
