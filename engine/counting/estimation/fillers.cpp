#include "engine/counting/estimation/fillers.h"

#include <cstdlib>
#include <optional>

#include "engine/core/engine.h"
#include "engine/counting/estimation/gap_classifier.h"
#include "engine/counting/marks.h"

namespace kro {
namespace {

// The score of a filled valley that lies exactly one pitch from both of its neighbours.
constexpr double kFilledScore = 0.8;

// Grey levels a row; a weaker gradient is noise.
constexpr float kLeastMeanGradient = 3.0f;

constexpr int kFarthestFromMiddle = 999998;

// The columns that a filler may choose between two valleys.
struct Stretch {
  int left;
  int right;

  int First() const { return left + 1; }
  int Last() const { return right - 2; }
};

// Works outward from the middle, left before right, and so asks about as few columns as it can.
template <class Test>
std::optional<int> nearest_to_middle(Stretch stretch, Test passes) {
  const int middle = (stretch.left + stretch.right) / 2;
  const auto chosen = [&](int x) {
    return x >= stretch.First() && x <= stretch.Last() && passes(x);
  };
  const int farthest = std::min(stretch.right - middle, kFarthestFromMiddle);
  for (int distance = 0; distance <= farthest; ++distance) {
    if (chosen(middle - distance)) return middle - distance;
    if (distance > 0 && chosen(middle + distance)) return middle + distance;
  }
  return {};
}

// The walk of all three fillers; `choose` picks a stretch's column. The first mark takes no part.
// A new valley goes right behind the previous one, even ahead of a peak that lies left of it.
template <class Choose>
void fill_gaps(const Curve& profile, Marks& marks, int width, float factor, MarkKind kind,
               Choose choose) {
  std::optional<size_t> previous;
  for (size_t i = 1; i < marks.size(); ++i) {
    if (marks[i].isMax) continue;
    const std::optional<size_t> from = std::exchange(previous, i);
    if (!from) continue;
    const Stretch stretch{marks[*from].pos, marks[i].pos};
    if (static_cast<float>(stretch.right - stretch.left) <= static_cast<float>(width) * factor) {
      continue;
    }
    const std::optional<int> x = choose(stretch);
    if (!x || std::min(*x - stretch.left, stretch.right - *x) <= width / 2) continue;
    const double fit = std::min(_balance<double>(width, *x - stretch.left),
                                _balance<double>(width, stretch.right - *x));
    marks.insert(marks.begin() + *from + 1, _valley_mark(profile, *x, kind, kFilledScore * fit));
  }
}

}  // namespace

Status _gradient_projection(const cv::Mat& grey, Curve* gradient) {
  if (grey.empty()) return Status::EmptyPicture;
  if (!gradient) return Status::BadInput;
  const int last = grey.cols - 1;
  gradient->resize(grey.cols);
  float* sums = gradient->data();
  std::fill_n(sums, std::max(last, 1), 0.0f);
  for (int y = 0; y < grey.rows; ++y) {
    const uint8_t* row = grey.ptr(y);
    for (int x = 1; x < last; ++x) {
      sums[x] += static_cast<float>(std::abs(row[x] - row[x - 1]) + std::abs(row[x] - row[x + 1]));
    }
  }
  return Status::Ok;
}

void _fill_missing_valley(GradientProfile& gradient, const Curve& profile, Marks& marks, int width,
                          float factor) {
  if (gradient.Picture().empty()) return;
  fill_gaps(profile, marks, width, factor, MarkKind::Gradient, [&](Stretch stretch) {
    std::optional<int> strongest;
    float toBeat = kLeastMeanGradient;
    for (int x = stretch.First(); x <= stretch.Last(); ++x) {
      const float mean = gradient[x] / static_cast<float>(gradient.Picture().rows);
      if (mean <= toBeat) continue;
      toBeat = mean;
      strongest = x;
    }
    return strongest;
  });
}

void _fill_missing_valley_near_mid(GradientProfile& gradient, const Curve& profile, Marks& marks,
                                   int width, float factor) {
  if (gradient.Picture().empty()) return;
  fill_gaps(profile, marks, width, factor, MarkKind::NearMiddle, [&](Stretch stretch) {
    return nearest_to_middle(stretch, [&](int x) {
      return gradient[x] >= gradient[x - 1] && gradient[x] >= gradient[x + 1];
    });
  });
}

// Takes the column nearest to the middle that the classifier calls a gap.
void Engine::_fill_missing_valley_svm(const cv::Mat& grey, const Curve& profile, Marks& marks,
                                      int width, float factor) const {
  fill_gaps(profile, marks, width, factor, MarkKind::Classifier, [&](Stretch stretch) {
    return nearest_to_middle(stretch,
                             [&](int x) { return _classify_window(grey, x) == kGapClass; });
  });
}

}  // namespace kro
