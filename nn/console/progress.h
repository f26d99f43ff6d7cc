#pragma once

#include <cstddef>

// Progress on standard output. A total is at least 1.
namespace Torv::NN::Training {

// Returns the number of characters printed, for ErasePrintedChars.
size_t PrintProgressPercent(size_t done, size_t total);
void ErasePrintedChars(size_t count);

// Extends a bar that is 50 characters long once `total` is reached.
void PrintProgressBar(size_t from, size_t to, size_t total);

// Prints about 80 of an epoch's batch costs, eight to a line. `done` counts this batch too.
void PrintBatchCost(float cost, size_t done, size_t total);

}  // namespace Torv::NN::Training
