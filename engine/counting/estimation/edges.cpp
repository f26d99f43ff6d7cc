// An experiment that is switched off: counting in the output of an edge-detection network.

#include <opencv2/highgui.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "engine/core/engine.h"

namespace kro {

// Runs the picture through EdgeNet and returns its output as an 8-bit, single-channel picture of
// the input's size, which can therefore replace the input; each call blocks until a key is
// pressed.
cv::Mat Engine::_detect_edges(const cv::Mat& grey) {
  constexpr int kNetworkSide = 500;
  const cv::Scalar trainingMean(104.00698793, 116.66876762, 122.67891434);

  cv::Mat colour = grey;
  if (grey.channels() == 1) cv::cvtColor(grey, colour, cv::COLOR_GRAY2BGR);
  EdgeNet.setInput(cv::dnn::blobFromImage(colour, 1.0, {kNetworkSide, kNetworkSide}, trainingMean,
                                          false, false, CV_32F));
  cv::Mat edges;
  cv::resize(EdgeNet.forward().reshape(1, kNetworkSide), edges, grey.size());

  cv::imshow("in", colour);
  cv::imshow("out", edges);
  cv::waitKey(0);

  // Scales by 255 and saturates, so 0.2 becomes 51 and values above 1 become 255.
  edges.convertTo(edges, CV_8U, 255);
  cv::imwrite("_out.jpg", edges);
  return edges;
}

}  // namespace kro
