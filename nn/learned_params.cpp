#include "nn/learned_params.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/files.h"

namespace Torv::NN {
namespace {

using platform::Path;
using platform::ReadValue;
using platform::WriteValue;

constexpr char kVersion = kBlockHead.back();

using Trailer = std::array<char, 1024>;
constexpr Trailer kTrailer = {"MODEL_END"};
constexpr long kTrailerSize = sizeof kTrailer;
constexpr uint32_t kDistancePosition = 0x100400;

template <class T>
bool ReadExpected(FILE* file, const T& expected) {
  T value{};
  return ReadValue(file, value) && value == expected;
}

bool WriteRecords(const NeuralNetwork& network, FILE* file) {
  return std::all_of(network.Layers().begin(), network.Layers().end(),
                     [file](const auto& layer) { return layer->SaveParameters(file); });
}

bool WriteWithTrailer(const NeuralNetwork& network, FILE* file) {
  const bool written = WriteValue(file, kVersion) && WriteRecords(network, file);
  return WriteValue(file, kTrailer) && written;
}

bool ReadHead(FILE* file) { return ReadExpected(file, kBlockHead); }

// Stops just behind the version byte of the next block.
bool SeekLearnedParams(FILE* file) {
  std::array<char, 4096> chunk;
  size_t matched = 0;
  while (const size_t size = std::fread(chunk.data(), 1, chunk.size(), file)) {
    for (size_t i = 0; i < size; ++i) {
      if (chunk[i] != kBlockHead[matched]) {
        matched = 0;
      } else if (++matched == kBlockHead.size()) {
        return std::fseek(file, -static_cast<long>(size - i - 1), SEEK_CUR) == 0;
      }
    }
  }
  return false;
}

bool EndsWithTrailer(FILE* file) {
  Trailer trailer{};
  return platform::FileSize(file) > kTrailerSize &&
         std::fseek(file, -kTrailerSize, SEEK_END) == 0 && ReadValue(file, trailer) &&
         std::strncmp(trailer.data(), kTrailer.data(), trailer.size()) == 0;
}

bool SeekTrailerForm(FILE* file) {
  uint32_t distance = 0;
  return EndsWithTrailer(file) && std::fseek(file, kDistancePosition, SEEK_SET) == 0 &&
         ReadValue(file, distance) &&
         std::fseek(file, kDistancePosition + distance, SEEK_SET) == 0 &&
         ReadExpected(file, kVersion);
}

bool Save(const NeuralNetwork& network, const Path& path, const char* mode,
          bool (*write)(const NeuralNetwork&, FILE*) = WriteLearnedParams) {
  platform::File file = platform::OpenFile(path, mode);
  return file && write(network, file.get()) && platform::CloseFile(std::move(file));
}

bool Load(NeuralNetwork& network, const Path& path, bool (*seekRecords)(FILE*)) {
  const platform::File file = platform::OpenFile(path, "rb");
  return file && seekRecords(file.get()) &&
         std::all_of(network.Layers().begin(), network.Layers().end(),
                     [&](const auto& layer) { return layer->LoadParameters(file.get()); });
}

}  // namespace

bool WriteLearnedParams(const NeuralNetwork& network, FILE* file) {
  return WriteValue(file, kBlockHead) && WriteRecords(network, file);
}

bool SaveLearnedParams(const NeuralNetwork& network, const std::string& path) {
  return Save(network, path, "wb");
}

bool SaveLearnedParamsW(const NeuralNetwork& network, const std::wstring& path) {
  return Save(network, path, "wb");
}

bool AppendLearnedParams(const NeuralNetwork& network, const std::string& path) {
  return Save(network, path, "ab");
}

bool AppendLearnedParamsW(const NeuralNetwork& network, const std::wstring& path) {
  return Save(network, path, "ab");
}

bool LoadLearnedParams(NeuralNetwork& network, const std::string& path) {
  return Load(network, path, ReadHead);
}

bool LoadLearnedParamsW(NeuralNetwork& network, const std::wstring& path) {
  return Load(network, path, ReadHead);
}

bool ScanLoadLearnedParams(NeuralNetwork& network, const std::string& path) {
  return Load(network, path, SeekLearnedParams);
}

bool ScanLoadLearnedParamsW(NeuralNetwork& network, const std::wstring& path) {
  return Load(network, path, SeekLearnedParams);
}

bool AppendLearnedParamsWithTrailer(const NeuralNetwork& network, const std::wstring& path) {
  return Save(network, path, "ab", WriteWithTrailer);
}

bool LoadLearnedParamsFromTrailer(NeuralNetwork& network, const std::wstring& path) {
  return Load(network, path, SeekTrailerForm);
}

}  // namespace Torv::NN
