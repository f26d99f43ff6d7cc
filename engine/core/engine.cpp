#include "engine/core/engine.h"

#include <opencv2/ml.hpp>

#include "platform/text.h"

namespace kro {

// gap_svm.yml, embedded by the build.
extern const char kGapSvmText[];

bool gEngineInitialized = false;

Engine::Engine() {
  const platform::ScopedCLocale locale;  // OpenCV reads numbers with strtod.
  GapSvm = cv::Algorithm::loadFromString<cv::ml::SVM>(kGapSvmText);
}

}  // namespace kro
