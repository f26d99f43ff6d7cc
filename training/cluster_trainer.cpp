/*
 * Turns a list of labelled pictures into a saved cluster model. The wide and narrow entry points
 * share one template, which reads the list, gathers profile windows from the pairs into one
 * vector, learns kernels from them and hands the model to the save function it was given. The
 * string type also decides the side effects: only the wide form logs here and passes a stop flag
 * to the learner. A step that fails returns at once, before anything is saved.
 */
#include "training/cluster_trainer.h"

#include "engine/model/rollback.h"
#include "training/cluster_file.h"
#include "training/opening.h"
#include "training/pairs.h"

namespace kro {
namespace {

template <class String>
Status extract(Engine& engine, const PicturePairs<String>& pairs, Windows& samples) {
  return _read_pairs(engine, pairs, kUnstoppableReading<String>, [&](const LabelledProfile& pair) {
    _collect_cluster_windows(engine, pair.centres, pair.profile, samples);
  });
}

template <class String, class Extract, class Save>
Status train(Engine& engine, const String& listPath, const String& configPath,
             const String& modelPath, Extract extractWindows, Save save) {
  constexpr bool kWide = !kIsNarrow<String>;
  const TrainingHandshake::Running running(engine.Handshake);
  ModelRollback rollback(engine);
  if (kWide) _log_opening(engine, listPath, modelPath, &configPath);

  PicturePairs<String> pairs;
  Windows samples;
  Status status = _read_list(engine, listPath, pairs);
  if (status != Status::Ok) return status;
  status = pairs.rawPaths.empty() ? Status::BadInput : extractWindows(engine, pairs, samples);
  if (status != Status::Ok) return status;

  if (kWide) _log(engine, L"[2]Training extracted features:\n");
  const ClusterModel model = _learn_cluster_kernels(
      samples, engine.Iterations, engine.MaxErrorRate, engine.MessageCallback,
      kWide ? &engine.Handshake.StopRequest : nullptr);
  if (model.kernels.empty()) return Status::BadInput;

  if (kWide) _log(engine, L"[3]Saving trained model:\n");
  // Only the status of the save reaches the rollback. The returns above leave it undismissed.
  return rollback.DismissIfOk(save(engine, model, configPath, modelPath));
}

}  // namespace

Status _train_cluster(Engine& engine, const std::wstring& listPath, const std::wstring& configPath,
                      const std::wstring& modelPath) {
  return train(engine, listPath, configPath, modelPath, _extract_train_cluster_data,
               _save_cluster_model);
}

Status _train_cluster_a(Engine& engine, const std::string& listPath, const std::string& configPath,
                        const std::string& modelPath) {
  return train(engine, listPath, configPath, modelPath, _extract_train_cluster_data_a,
               _save_cluster_model_a);
}

Status _extract_train_cluster_data(Engine& engine, const PicturePairs<std::wstring>& pairs,
                                   Windows& samples) {
  return extract(engine, pairs, samples);
}

Status _extract_train_cluster_data_a(Engine& engine, const PicturePairs<std::string>& pairs,
                                     Windows& samples) {
  return extract(engine, pairs, samples);
}

void _collect_cluster_windows(const Engine& engine, const std::vector<int>& centres,
                              const Curve& profile, Windows& samples) {
  // Signed, so that the lower bound check below can see a negative start. A negative width
  // collects nothing.
  const int64_t reach = engine.PlateWidth;
  for (size_t i = 1; i < centres.size() && reach >= 0; ++i) {
    // Centres 40 and 61 with a PlateWidth of 10 give middle 50 and the columns 40 to 60, 21
    // values. A profile of 60 columns ends at 59, so there the window is skipped, not cut short.
    const int middle = (centres[i - 1] + centres[i]) / 2;
    if (middle - reach < 0 || middle + reach >= std::ssize(profile)) continue;
    samples.emplace_back(profile.begin() + middle - reach, profile.begin() + middle + reach + 1);
  }
}

}  // namespace kro
