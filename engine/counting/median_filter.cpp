// Each column keeps the values of its window sorted. Moving down a row takes one value out and
// puts one in, with minimum and maximum alone, so sixteen columns advance in one register.

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/counting/profile.h"
#include "engine/image/picture_memory.h"

namespace kro {
namespace {

constexpr int kWindowRows = 22;
constexpr int kRowsAbove = 11;  // Also the rank of the median.
constexpr int kRowsBelow = kWindowRows - kRowsAbove - 1;
constexpr int kUnfilteredColumns = 11;

using Lanes = uint8_t __attribute__((vector_size(16)));
constexpr int kLaneCount = sizeof(Lanes);

Lanes lane_min(Lanes a, Lanes b) { return a < b ? a : b; }
Lanes lane_max(Lanes a, Lanes b) { return a > b ? a : b; }

Lanes load(const uint8_t* bytes) {
  Lanes lanes;
  std::memcpy(&lanes, bytes, sizeof lanes);
  return lanes;
}

class SortedWindow {
 public:
  explicit SortedWindow(Lanes value) { ranks_.fill(value); }

  Lanes Median() const { return ranks_[kRowsAbove]; }

  // `leaving` must be in the window.
  void Exchange(Lanes leaving, Lanes entering) {
    Lanes below{};
#pragma GCC unroll 21
    for (int i = 0; i + 1 < kWindowRows; ++i) {
      // Rank i of the window without `leaving`: from its place on, every value moves down a rank.
      const Lanes kept = lane_max(ranks_[i], ranks_[i] >= leaving ? ranks_[i + 1] : Lanes{});
      ranks_[i] = lane_max(below, lane_min(kept, entering));
      below = kept;
    }
    ranks_.back() = lane_max(below, entering);
  }

 private:
  std::array<Lanes, kWindowRows> ranks_;
};

struct Strip {
  SortedWindow window;
  int offset;  // Of its first byte in a row.
};

// Filters at least the bytes first..last - 1 of every row, which must hold a whole vector.
void filter_bytes(const cv::Mat& source, cv::Mat& filtered, int first, int last) {
  const auto row = [&](int y) { return source.ptr(std::clamp(y, 0, source.rows - 1)); };
  std::vector<Strip> strips;
  for (int x = first; x < last; x += kLaneCount) {
    // The last strip steps back into the one before it, so as not to leave the row.
    const int offset = std::min(x, std::max(last - kLaneCount, 0));
    strips.push_back({SortedWindow(load(row(0) + offset)), offset});
  }
  // Far enough above the picture, every row of the window repeats the first.
  for (int y = 1 - kRowsBelow; y < source.rows; ++y) {
    const uint8_t* leaving = row(y - kRowsAbove - 1);
    const uint8_t* entering = row(y + kRowsBelow);
    uint8_t* out = filtered.ptr(std::max(y, 0));
    for (auto& [window, offset] : strips) {
      window.Exchange(load(leaving + offset), load(entering + offset));
      const Lanes median = window.Median();
      std::memcpy(out + offset, &median, sizeof median);
    }
  }
}

}  // namespace

void _vertical_median_filter(const cv::Mat& source, cv::Mat& destination) {
  const int channels = source.channels();
  if (source.empty() || (channels != 1 && channels != 3) || source.cols <= 2 * kUnfilteredColumns) {
    destination = source.clone();
    return;
  }
  const int margin = kUnfilteredColumns * channels;
  const int rightMargin = source.cols * channels - margin;
  cv::Mat filtered = _new_picture(source.size(), source.type());
  filter_bytes(source, filtered, margin, rightMargin);
  for (int y = 0; y < source.rows; ++y) {
    std::memcpy(filtered.ptr(y), source.ptr(y), margin);
    std::memcpy(filtered.ptr(y) + rightMargin, source.ptr(y) + rightMargin, margin);
  }
  destination = filtered;
}

}  // namespace kro
