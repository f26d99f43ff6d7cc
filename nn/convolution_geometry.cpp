/*
 * Works out which inputs a sliding kernel covers, as a list for each output and as a reverse
 * table. Both builders rest on ConvolutionAxis, which checks the sizes and derives margin and
 * output count, once for the width and once for the height. A window never mixes channels.
 */
#include "nn/convolution_geometry.h"

#include <cstdint>
#include <stdexcept>

#include "nn/tensor.h"

namespace Torv::NN {
namespace {

// Places in the margin are left out, so a list can be shorter than the kernel: a 3 by 3 kernel
// with margin 1 keeps 4 indices at a corner. In a map 4 wide and 3 high, channel 1, row 2, column
// 3 has index (1 * 3 + 2) * 4 + 3 = 23.
std::vector<size_t> WindowIndices(const ConvolutionAxis& x, const ConvolutionAxis& y,
                                  size_t channel, size_t ox, size_t oy) {
  std::vector<size_t> indices;
  for (size_t ky = 0; ky < y.kernel; ++ky) {
    for (size_t kx = 0; kx < x.kernel; ++kx) {
      // A position in the leading margin wraps around, and so fails the same test as one behind.
      const size_t row = oy * y.step + ky - y.margin;
      const size_t column = ox * x.step + kx - x.margin;
      if (row < y.input && column < x.input) {
        indices.push_back((channel * y.input + row) * x.input + column);
      }
    }
  }
  return indices;
}

}  // namespace

// An input of 5 and a kernel of 3 at step 1 give 3 outputs when Valid; Same pads to 7 with a
// margin of 1 and gives 5. A kernel of 4 pads to 8, with 1 before and 2 behind.
ConvolutionAxis::ConvolutionAxis(size_t inputSize, size_t kernelSize, size_t stepSize,
                                 PadMode padMode)
    : input(inputSize),
      kernel(kernelSize),
      step(stepSize),
      padded(padMode == PadMode::Same ? input + kernel - 1 : input),
      margin((padded - input) / 2) {
  // Has to precede the division by the step, and also stops a kernel of 0 from using a wrapped
  // padded size.
  if (input == 0 || kernel == 0 || step == 0 || kernel > padded) {
    throw std::invalid_argument("the convolution's kernel does not fit its input");
  }
  output = (padded - kernel) / step + 1;
}

std::vector<std::vector<size_t>> BuildConvolutionIndexLists(size_t width, size_t height,
                                                            size_t depth, size_t kernelWidth,
                                                            size_t kernelHeight, size_t stepX,
                                                            size_t stepY, PadMode padMode) {
  const ConvolutionAxis x(width, kernelWidth, stepX, padMode);
  const ConvolutionAxis y(height, kernelHeight, stepY, padMode);
  if (depth == 0) throw std::invalid_argument("the convolution's input has no channel");
  std::vector<std::vector<size_t>> lists;
  lists.reserve(ElementCount({x.output, y.output, depth}));
  for (size_t c = 0; c < depth; ++c) {
    for (size_t oy = 0; oy < y.output; ++oy) {
      for (size_t ox = 0; ox < x.output; ++ox) lists.push_back(WindowIndices(x, y, c, ox, oy));
    }
  }
  return lists;
}

std::vector<size_t> BuildInputToOutputIndex(size_t width, size_t height, size_t depth,
                                            size_t kernelWidth, size_t kernelHeight, size_t stepX,
                                            size_t stepY, PadMode padMode) {
  const auto lists = BuildConvolutionIndexLists(width, height, depth, kernelWidth, kernelHeight,
                                                stepX, stepY, padMode);
  std::vector<size_t> outputOf(ElementCount({width, height, depth}), SIZE_MAX);
  for (size_t output = 0; output < lists.size(); ++output) {
    // Outputs come in rising order, so a later one overwrites an earlier one: in a single row of 3
    // inputs, a kernel 2 wide and 1 high at step 1 gives 0, 1, 1.
    for (const size_t input : lists[output]) outputOf[input] = output;
  }
  return outputOf;
}

}  // namespace Torv::NN
