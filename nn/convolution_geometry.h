#pragma once

#include <cstddef>
#include <vector>

namespace Torv::NN {

enum class PadMode {
  Valid = 0,  // the kernel stays inside the input
  Same = 1,   // a margin of zeros lets it centre on every input
};

// How a kernel slides along the width, or the height, of a map.
struct ConvolutionAxis {
  // Throws std::invalid_argument for a size or step of 0 and for a kernel that does not fit.
  ConvolutionAxis(size_t inputSize, size_t kernelSize, size_t stepSize, PadMode padMode);

  size_t input;
  size_t kernel;
  size_t step;
  size_t padded;  // the input with its margins
  size_t margin;  // before the first input
  size_t output = 0;
};

// For each channel, output row and output column, the inputs that its window covers.
std::vector<std::vector<size_t>> BuildConvolutionIndexLists(size_t width, size_t height,
                                                            size_t depth, size_t kernelWidth,
                                                            size_t kernelHeight, size_t stepX,
                                                            size_t stepY, PadMode padMode);

// For each input, the last of those outputs that covers it, or SIZE_MAX when none does.
std::vector<size_t> BuildInputToOutputIndex(size_t width, size_t height, size_t depth,
                                            size_t kernelWidth, size_t kernelHeight, size_t stepX,
                                            size_t stepY, PadMode padMode);

}  // namespace Torv::NN
