/*
 * Computes the activation functions and their backward steps, one sample at a time. Forward and
 * PropagateBackward walk the batch and hand each sample, as bare pointers and a length, to the
 * virtual-style pair ForwardSample and BackwardSample of the concrete activation. The backward
 * steps ignore the inputs and work from the outputs y, so they need what the forward pass wrote
 * for the same batch. Both softmax forms build on Exponentiate.
 */
#include "nn/activations.h"

#include <algorithm>
#include <cmath>

#include "nn/vector_tools.h"

namespace Torv::NN {
namespace {

// A sample's own length counts, as far as the output has room. As a network's first layer an
// activation has no outputs at all.
size_t SampleLength(const AlignedFloatVector* input, const AlignedFloatVector* output) {
  return std::min(input->size(), output->size());
}

struct Exponentials {
  float shift = 0;
  float sum = 0;
};

// out[i] = exp(in[i] - shift), where the shift is the largest input, so that nothing overflows.
Exponentials Exponentiate(const float* in, float* out, size_t n) {
  Exponentials result;
  // The largest input becomes exp(0) = 1, so for finite inputs the sum is at least 1 and can be
  // divided by. Inputs 1 and 3 give shift 3, values 0.135 and 1, and sum 1.135.
  if (n > 0) result.shift = *std::max_element(in, in + n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = std::exp(in[i] - result.shift);
    result.sum += out[i];
  }
  return result;
}

constexpr size_t kTanhChunk = 256;  // an index into it fits a byte

// The C library's tanh takes one of several routes by the magnitude of its argument, and on mixed
// values a third of its time goes on mispredicted branches. So the elements of one route are
// taken together. The limits bear on the speed alone, never on a result.
void TanhByMagnitude(const float* in, float* out, size_t n) {
  constexpr float kLimits[] = {0.1733f, 0.5199f, 1};
  constexpr size_t kRoutes = std::size(kLimits) + 1;
  uint8_t routes[kTanhChunk];
  for (size_t i = 0; i < n; ++i) {
    uint8_t route = 0;
    // Counts the limits reached: 0.6 passes two and takes route 2, -1.5 passes three and takes
    // route 3.
    for (const float limit : kLimits) route += std::abs(in[i]) >= limit;
    routes[i] = route;
  }
  // Each route has room for a full chunk, since all elements may fall into one. n must therefore
  // not exceed kTanhChunk.
  uint8_t members[kRoutes][kTanhChunk];
  size_t counts[kRoutes] = {};
  for (size_t i = 0; i < n; ++i) members[routes[i]][counts[routes[i]]++] = static_cast<uint8_t>(i);
  for (size_t route = 0; route < kRoutes; ++route) {
    for (const uint8_t i : std::span(members[route], counts[route])) out[i] = std::tanh(in[i]);
  }
}

}  // namespace

void IActivationLayer::Forward(ConstBatch inputs, Batch outputs, ExecutionContext&) {
  ForEachIndex(inputs.size(), [&](size_t s) {
    ForwardSample(inputs[s]->data(), outputs[s]->data(), SampleLength(inputs[s], outputs[s]));
  });
}

void IActivationLayer::PropagateBackward(ConstBatch inputs, ConstBatch outputs, ConstBatch deltas,
                                         Batch prevDeltas, ExecutionContext&) {
  ForEachIndex(inputs.size(), [&](size_t s) {
    BackwardSample(inputs[s]->data(), outputs[s]->data(), deltas[s]->data(), prevDeltas[s]->data(),
                   SampleLength(inputs[s], outputs[s]));
  });
}

void SigmoidActivation::ForwardSample(const float* in, float* out, size_t n) const {
  // For a very negative input the exponential overflows to infinity, and the result is correctly
  // 0.
  for (size_t i = 0; i < n; ++i) out[i] = 1 / (1 + std::exp(-in[i]));
}

void SigmoidActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                       size_t n) const {
  for (size_t i = 0; i < n; ++i) dx[i] = y[i] * dy[i] * (1 - y[i]);
}

void TanhActivation::ForwardSample(const float* in, float* out, size_t n) const {
  // A length of 600 is taken as 256, 256 and 88.
  for (size_t first = 0; first < n; first += kTanhChunk) {
    TanhByMagnitude(in + first, out + first, std::min(kTanhChunk, n - first));
  }
}

void TanhActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                    size_t n) const {
  for (size_t i = 0; i < n; ++i) dx[i] = (1 - y[i] * y[i]) * dy[i];
}

void ReLuActivation::ForwardSample(const float* in, float* out, size_t n) const {
  gVectorTools->MaxScalar(in, 0.0f, out, n);
}

void ReLuActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                    size_t n) const {
  for (size_t i = 0; i < n; ++i) dx[i] = y[i] > 0 ? dy[i] : 0.0f;
}

void LeakyReLuActivation::ForwardSample(const float* in, float* out, size_t n) const {
  for (size_t i = 0; i < n; ++i) out[i] = in[i] > 0 ? in[i] : in[i] * alpha_;
}

void LeakyReLuActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                         size_t n) const {
  // The sign of y stands in for that of the input, which holds while alpha_ is not negative.
  for (size_t i = 0; i < n; ++i) dx[i] = y[i] > 0 ? dy[i] : alpha_ * dy[i];
}

void EluActivation::ForwardSample(const float* in, float* out, size_t n) const {
  for (size_t i = 0; i < n; ++i) out[i] = in[i] >= 0 ? in[i] : (std::exp(in[i]) - 1) * alpha_;
}

void EluActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                   size_t n) const {
  // Below 0, y + alpha_ equals alpha_ * exp(x), which is the slope. With alpha_ 1 and x = -1, y is
  // -0.632 and the slope 0.368.
  for (size_t i = 0; i < n; ++i) dx[i] = y[i] >= 0 ? dy[i] : (y[i] + alpha_) * dy[i];
}

void SoftMaxActivation::ForwardSample(const float* in, float* out, size_t n) const {
  const float sum = Exponentiate(in, out, n).sum;
  for (size_t i = 0; i < n; ++i) out[i] /= sum;
}

void SoftMaxActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                       size_t n) const {
  // Multiplies dy by the full matrix of derivatives, as every output depends on every input. For y
  // = 0.25, 0.75 and dy = 1, 0 this gives 0.1875 and -0.1875. All of dy is read for each element,
  // so dx must not share its memory.
  for (size_t i = 0; i < n; ++i) {
    float sum = 0;
    for (size_t j = 0; j < n; ++j) sum += (i == j ? (1 - y[i]) * y[i] : -(y[i] * y[j])) * dy[j];
    dx[i] = sum;
  }
}

void LogSoftMaxActivation::ForwardSample(const float* in, float* out, size_t n) const {
  if (n == 0) return;
  const auto [shift, sum] = Exponentiate(in, out, n);
  const float logSum = std::log(sum);
  // Works from the input, not from the logarithm of out[i], which may have underflowed to 0.
  // Inputs 0 and -200 thus give 0 and -200 instead of minus infinity. The exponentials in out are
  // just scratch, and in must be a separate buffer.
  for (size_t i = 0; i < n; ++i) out[i] = in[i] - shift - logSum;
}

void LogSoftMaxActivation::BackwardSample(const float*, const float* y, const float* dy, float* dx,
                                          size_t n) const {
  for (size_t i = 0; i < n; ++i) dx[i] = dy[i] + std::exp(y[i]);
}

}  // namespace Torv::NN
