#include "nn/parameter_record.h"

#include "platform/files.h"

namespace Torv::NN {

bool WriteParameterRecord(const ILayer& layer, FILE* file, const SampleList& vectors) {
  return platform::WriteValue(file, layer.type) && WriteParameterBlocks(file, vectors);
}

bool ReadParameterRecord(ILayer& layer, FILE* file,
                         const std::vector<AlignedFloatVector*>& vectors) {
  uint32_t tag = 0;
  return platform::ReadValue(file, tag) &&
         ReadParameterBlocks(layer, file, layer.type, vectors, tag);
}

bool WriteParameterBlocks(FILE* file, const SampleList& vectors) {
  for (const AlignedFloatVector* vector : vectors) {
    if (!platform::WriteValue(file, static_cast<uint32_t>(vector->size()))) return false;
  }
  for (const AlignedFloatVector* vector : vectors) {
    if (!platform::WriteValues(file, *vector)) return false;
  }
  return true;
}

bool ReadParameterBlocks(ILayer& layer, FILE* file, LayerType expectedType,
                         const std::vector<AlignedFloatVector*>& vectors, uint32_t readTag) {
  if (LayerType{readTag} != expectedType) return false;
  layer.type = expectedType;
  for (const AlignedFloatVector* vector : vectors) {
    uint32_t count = 0;
    if (!platform::ReadValue(file, count)) return false;
    if (count != static_cast<uint32_t>(vector->size())) return false;
  }
  for (AlignedFloatVector* vector : vectors) {
    if (!platform::ReadValues(file, *vector)) return false;
  }
  return true;
}

}  // namespace Torv::NN
