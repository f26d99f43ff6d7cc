/*
 * Writes and reads cluster models: two counts, the shares, the kernels and a long filler. Saving
 * first drops the kernels that do not fit the engine's plate width. Reading checks the counts
 * against the size of the file and hands the model over once it is complete. The wide and narrow
 * entry points share their templates, but differ in how a failed save is reported and in what a
 * save refuses.
 */
#include "training/cluster_file.h"

#include <algorithm>

#include "training/pairs.h"

namespace kro {
namespace {

using platform::ReadValue;
using platform::ReadValues;
using platform::WriteValue;
using platform::WriteValues;

// Two 32-bit integers stand at the start: the number of clusters, then the kernel length.
constexpr int64_t kCountsSize = 8;

// Five million bytes that end every file and that no reader looks at. The product wraps around.
std::vector<int32_t> filler() {
  std::vector<int32_t> values(1'250'000);
  // Unsigned arithmetic keeps the wrap well defined. The cast comes before the division, so a
  // product with its top bit set is divided as a negative number. For i = 2 the value is (3 * 2 -
  // 1) * 2 / 5 = 2.
  for (uint32_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<int32_t>((3 * i - 1) * i) / 5;
  return values;
}

ClusterModel kernels_of_length(const ClusterModel& model, int32_t length) {
  ClusterModel kept;
  // A kernel without a share, or a share without a kernel, is left out, so the two lists stay
  // matched by index.
  for (size_t i = 0; i < std::min(model.kernels.size(), model.shares.size()); ++i) {
    if (std::ssize(model.kernels[i]) != length) continue;
    kept.kernels.push_back(model.kernels[i]);
    kept.shares.push_back(model.shares[i]);
  }
  return kept;
}

bool write_model(FILE* file, const ClusterModel& model, int32_t length) {
  return WriteValue(file, static_cast<int32_t>(model.kernels.size())) && WriteValue(file, length) &&
         WriteValues(file, model.shares) &&
         std::all_of(model.kernels.begin(), model.kernels.end(),
                     [&](const std::vector<float>& kernel) { return WriteValues(file, kernel); }) &&
         WriteValues(file, filler());
}

template <class String>
Status save(Engine& engine, const ClusterModel& model, const String& path) {
  const int32_t length = _kernel_width(engine.PlateWidth);
  const ClusterModel kept = kernels_of_length(model, length);
  // Becomes true once the writer runs, which tells a file that could not be opened from one that
  // failed later. The narrow refusal happens inside the writer, so it ends as FileError.
  bool opened = false;
  const bool saved = platform::ReplaceFile(path, [&](FILE* file) {
    opened = true;
    if (kIsNarrow<String> && kept.kernels.size() != model.kernels.size()) return false;
    return write_model(file, kept, length);
  });
  if (saved) return Status::Ok;
  _report(engine, kProgressSink<String>, L"Can not save model file: %s\n", path);
  return opened ? Status::FileError : Status::CannotOpen;
}

template <class String>
Status load(Engine& engine, const String& path, ClusterModel& model) {
  const platform::File file = platform::OpenFile(path, "rb");
  if (file) return _read_cluster_model(engine, file.get(), model);
  _log(engine, L"Not found model file: %ls\n", path);
  return Status::CannotOpen;
}

}  // namespace

Status _save_cluster_model(Engine& engine, const ClusterModel& model, const std::wstring&,
                           const std::wstring& path) {
  return save(engine, model, path);
}

Status _save_cluster_model_a(Engine& engine, const ClusterModel& model, const std::string&,
                             const std::string& path) {
  return save(engine, model, path);
}

Status _read_cluster_model(Engine& engine, FILE* file, ClusterModel& model) {
  int32_t count = 0;
  int32_t length = 0;
  if (!ReadValue(file, count) || !ReadValue(file, length)) return Status::FileError;
  _log(engine, L"Kernel size: %d", length);
  _log(engine, L"Number of clusters: %d", count);
  if (count < 1 || length < 1) return Status::Ok;
  const int64_t floatsInFile = (platform::FileSize(file) - kCountsSize) / int64_t{sizeof(float)};
  // A cluster takes one share and `length` values, so 10 clusters of length 61 need 10 * 62 = 620
  // floats. The product is formed in 64 bits and cannot overflow. The check has to come before the
  // vectors below are sized from the counts.
  if (count * (int64_t{length} + 1) > floatsInFile) return Status::FileError;

  // The shares get their size here because ReadValues fills the vector it is given; the kernels
  // are sized one by one in the loop.
  ClusterModel read{{}, std::vector<float>(count)};
  if (!ReadValues(file, read.shares)) return Status::FileError;
  for (int i = 0; i < count; ++i) {
    if (!ReadValues(file, read.kernels.emplace_back(length))) return Status::FileError;
    _log(engine, L"Read cluster %d succeed", i);
  }
  // Until here the values sit in a local model, so an early return cannot leave the caller with
  // half of one.
  model = std::move(read);
  return Status::Ok;
}

Status _load_cluster_model(Engine& engine, const std::wstring&, const std::wstring& path,
                           ClusterModel& model) {
  return load(engine, path, model);
}

Status _load_cluster_model_a(Engine& engine, const std::string&, const std::string& path,
                             ClusterModel& model) {
  return load(engine, path, model);
}

}  // namespace kro
