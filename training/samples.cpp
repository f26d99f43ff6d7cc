/*
 * Writes the inputs and targets of training samples as comma-separated text into two files with
 * fixed names.
 */
#include "training/samples.h"

#include "platform/files.h"
#include "platform/format.h"

namespace kro {
namespace {

void write_csv(FILE* file, const std::vector<Torv::AlignedFloatVector>& samples) {
  for (const Torv::AlignedFloatVector& sample : samples) {
    std::string line;
    for (const float value : sample) line += platform::Format("%06f,", value);
    // Replaces the comma after the last value: 0.5 and 1 become 0.500000,1.000000 and a line end.
    // An empty sample writes no line at all.
    if (!line.empty()) line.back() = '\n';
    platform::WriteText(file, line);
  }
}

void dump(const Samples& samples, const char* inputPath, const char* targetPath) {
  // The mode w+ empties an existing file, so the previous dump is replaced.
  const platform::File inputs = platform::OpenFile(inputPath, "w+");
  const platform::File targets = platform::OpenFile(targetPath, "w+");
  if (!inputs || !targets) return;
  write_csv(inputs.get(), samples.inputs);
  write_csv(targets.get(), samples.targets);
}

}  // namespace

void _save_fc_train_data(const Samples& samples) {
  dump(samples, "FCTrainInput.csv", "FCTrainTarget.csv");
}

void _save_cnv_train_data(const Samples& samples) {
  dump(samples, "CnvTrainInput.csv", "CnvTrainTarget.csv");
}

}  // namespace kro
