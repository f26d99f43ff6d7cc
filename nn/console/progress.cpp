/*
 * Writes training progress as plain console text, taking characters back with backspaces.
 */
#include "nn/console/progress.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/format.h"

namespace Torv::NN::Training {

size_t PrintProgressPercent(size_t done, size_t total) {
  const std::string text = platform::Format("<%d%%>", static_cast<int>(done * 100 / total));
  platform::Print(text);
  return text.size();
}

void ErasePrintedChars(size_t count) {
  std::string text;
  // Steps back, overwrites with a blank and steps back again, as a backspace alone only moves the
  // cursor.
  for (size_t i = 0; i < count; ++i) text += "\b \b";
  platform::Print(text);
}

void PrintProgressBar(size_t from, size_t to, size_t total) {
  constexpr size_t kLength = 50;
  // Differences of rounded positions lose nothing over a whole run: of 80 steps, the first prints
  // no mark and the second prints one.
  if (to > from) platform::Print(std::string(to * kLength / total - from * kLength / total, '='));
}

void PrintBatchCost(float cost, size_t done, size_t total) {
  constexpr size_t kCostsPerEpoch = 80;
  constexpr size_t kCostsPerLine = 8;
  // With 1000 batches the interval is 12, so costs appear at 12, 24 and so on, and the first line
  // ends at 96.
  const size_t interval = std::max<size_t>(total / kCostsPerEpoch, 1);
  if (done % interval == 0) platform::Print(platform::Format("%0.4f ", cost));
  if (done % (kCostsPerLine * interval) == 0) platform::Print("\n");
}

}  // namespace Torv::NN::Training
