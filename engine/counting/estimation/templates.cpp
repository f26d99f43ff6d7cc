#include "engine/counting/estimation/templates.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/counting/correlation.h"
#include "engine/counting/marks.h"

namespace kro {
namespace {

constexpr double kLeastSimilarity = 0.999;
constexpr double kTemplateScore = 0.99;

// Makes the columns left..right one sheet: a valley at each end, and only peaks between them.
// The cursor carries over from hit to hit, and the two insertions do not move it.
void enclose(const Curve& profile, int left, int right, Marks& marks, size_t& cursor) {
  while (cursor < marks.size() && marks[cursor].pos < left) ++cursor;
  std::optional<size_t> leftIndex;
  std::optional<size_t> rightIndex;
  while (cursor < marks.size() && marks[cursor].pos <= right) {
    const PeakRecord& mark = marks[cursor];
    bool remove = !mark.isMax;
    if (!remove && !leftIndex) {
      leftIndex = cursor;
      remove = mark.pos == left;
    }
    if (!remove && !rightIndex && mark.pos == right) {
      rightIndex = cursor;
      remove = true;
    }
    if (remove) {
      marks.erase(marks.begin() + cursor);
    } else {
      ++cursor;
    }
  }
  marks.insert(marks.begin() + rightIndex.value_or(cursor),
               _valley_mark(profile, right, MarkKind::Template, kTemplateScore));
  marks.insert(marks.begin() + leftIndex.value_or(cursor),
               _valley_mark(profile, left, MarkKind::Template, kTemplateScore));
}

}  // namespace

int _template_length(const TemplateRow& row) {
  return static_cast<int>(std::find(row.begin(), row.end(), kTemplateEnd) - row.begin());
}

double _cosine_similarity(const float* a, const float* b, int count) {
  return CorrelationSums(a, b, count).Cosine();
}

void _sort_template_hits(std::vector<TemplateHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.start < b.start; });
}

// Each template gives its leftmost fit only. The window that ends on the last column is not tried.
void Engine::_match_templates(std::vector<TemplateHit>& hits, const Curve& profile) const {
  hits.clear();
  for (const TemplateRow& row : sheet_templates) {
    const int length = _template_length(row);
    for (int start = 0; start + length < std::ssize(profile); ++start) {
      if (_cosine_similarity(&profile[start], row.data(), length) > kLeastSimilarity) {
        hits.push_back({start, start + length - 1});
        break;
      }
    }
  }
}

void Engine::_insert_plate_edge_marks(const std::vector<TemplateHit>& hits, Marks& marks,
                                      const Curve& profile) const {
  const int64_t inset = MinPlateWidth / 2;
  size_t cursor = 0;
  for (const TemplateHit& hit : hits) {
    const int64_t left = hit.start + inset;
    const int64_t right = hit.end - inset;
    // A template that is shorter than the pitch says nothing about a sheet.
    if (left > right || left < 0 || right >= std::ssize(profile)) continue;
    enclose(profile, static_cast<int>(left), static_cast<int>(right), marks, cursor);
  }
}

}  // namespace kro
