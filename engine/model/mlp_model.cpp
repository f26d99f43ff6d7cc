#include <opencv2/ml.hpp>

#include "engine/model/network_setup.h"
#include "platform/text.h"

namespace kro {

Status _load_mlp_model_a(Engine& engine, const std::string& /*unusedPath*/,
                         const std::string& path) try {
  const platform::ScopedCLocale locale;  // OpenCV reads numbers with strtod.
  const cv::FileStorage storage(platform::Path(path).Native(), cv::FileStorage::READ);
  if (!storage.isOpened()) return Status::FileError;
  // OpenCV's write() puts the model at the root, and its save() puts it one level down.
  const bool atRoot = !storage["layer_sizes"].empty();
  const cv::Ptr<cv::ml::ANN_MLP> perceptron = cv::ml::ANN_MLP::create();
  perceptron->read(atRoot ? storage.root() : storage.getFirstTopLevelNode());
  if (!perceptron->isTrained()) return Status::FileError;
  engine.Mlp = perceptron;
  return Status::Ok;
} catch (const cv::Exception&) {
  return Status::FileError;
}

}  // namespace kro
