#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "nn/vector_tools.h"

// The fuzz targets write into the working directory. An exception counts as a finding.
namespace fuzzing {

// Hands out the fuzzer's bytes from the front; beyond their end, zeros.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  template <class T>
  T Take() {
    T value{};
    rest_.remove_prefix(rest_.copy(reinterpret_cast<char*>(&value), sizeof value));
    return value;
  }
  std::string Rest() const { return std::string(rest_); }

 private:
  std::string_view rest_;
};

inline void Save(const char* path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void Require(bool condition) {
  if (!condition) std::abort();
}

// One engine serves every input, as parsing the classifier is slow, but no input sees another's.
inline kro::Engine& FreshEngine() {
  static kro::Engine engine;
  Torv::_init_vector_tools();
  kro::gEngineInitialized = false;
  static_cast<kro::EngineSettings&>(engine) = {};
  engine.NetworkKind = kro::Method::FullyConnected;
  engine.Network.reset();
  engine.NetworkLearned = false;
  engine.Trainer.reset();
  engine.Clusters = {};
  return engine;
}

// Counts a small sawtooth picture with whatever the engine has loaded.
inline void CountSomething(kro::Engine& engine) {
  cv::Mat1b picture(4, 70);
  for (int x = 0; x < picture.cols; ++x) picture.col(x) = x % 9 * 25;
  kro::CountWorkspace workspace;
  engine._count_image(picture, &workspace, 1);
}

}  // namespace fuzzing
