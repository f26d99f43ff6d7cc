/*
 * Writes and reads the legacy layout: four text fields, the training settings, zero padding up to
 * 1 MiB, then the layer list. Nothing in the file labels a field, so reader and writer must keep
 * the same order and sizes. The reader checks the texts, then the settings, and logs the first
 * fault; it goes on to the list only without one, so a bad header leaves the Network as it was.
 */
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/version.h"
#include "engine/model/fields.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_file.h"
#include "platform/clock.h"

namespace kro {
namespace {

using platform::ReadValue;
using platform::WriteValue;

constexpr char kStartMark[] = "MODEL_START";
constexpr char kNotice[] = "This model belongs to the Kestrovale sheet count engine";
static_assert(sizeof kNotice == 55 + 1);
constexpr char kModelType[] = "macro";
// Four text fields of 1024 bytes, a time of 8 and four settings of 4: 4096 + 8 + 16 = 4120. The
// padding is worked out from this, so a changed field must change it too.
constexpr size_t kHeaderSize = 4120;

std::string version_text() {
  LibVersion version{};
  _get_lib_version_text(version, nullptr);
  return platform::Format("%u.%u.%u.%u", version.major, version.minor, version.build,
                          version.revision);
}

template <class T>
bool read_and_log(Engine& engine, FILE* file, const wchar_t* format) {
  T value{};
  if (!ReadValue(file, value)) return false;
  _log(engine, format, value);
  return true;
}

// These two return what is wrong, or null.
const wchar_t* read_texts(Engine& engine, FILE* file) {
  // A field that cannot be read is an empty optional, which is unequal to any text, so it gets the
  // same message as a wrong mark.
  if (_read_text_field(file) != kStartMark) return L"File is corrupted and unreadable";
  if (_read_text_field(file) != kNotice) return L"The notice of the model file is not valid";

  const std::optional<std::string> version = _read_text_field(file);
  if (!version) return L"Could not read version";
  _log(engine, L"Made by dll Version %s", _widen(*version));

  std::optional<std::string> type = _read_text_field(file);
  if (!type) return L"Could not read the model type";
  _unscramble_text(*type);
  return *type == kModelType ? nullptr : L"Model type is not correct";
}

const wchar_t* read_settings(Engine& engine, FILE* file) {
  int64_t created = 0;
  if (!ReadValue(file, created)) return L"Could not read the training time";
  _log(engine, L"Read Net Created Time: %s", platform::LocalTimeText("%Y.%m.%d %H:%M:%S", created));

  if (!read_and_log<int32_t>(engine, file, L"Iterations: %d")) {
    return L"Could not read the iterations";
  }
  if (!read_and_log<int32_t>(engine, file, L"Batch size: %d")) {
    return L"Could not read the batch size";
  }
  if (!read_and_log<float>(engine, file, L"Learning rate: %f")) {
    return L"Could not read the learning rate";
  }
  return read_and_log<float>(engine, file, L"Momentum: %f") ? nullptr
                                                            : L"Could not read the momentum";
}

}  // namespace

// The sum is cut to one byte and the subtraction wraps likewise, so _unscramble_text restores any
// text. "macro" becomes "mbeus": the letters move up by 0, 1, 2, 3 and 4.
void _scramble_text(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] + i);
}

void _unscramble_text(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] - i);
}

Status _write_legacy_model_file(Engine& engine, FILE* file) {
  std::string type = kModelType;
  _scramble_text(type);
  const bool written = _write_text_field(file, kStartMark) && _write_text_field(file, kNotice) &&
                       _write_text_field(file, version_text()) && _write_text_field(file, type) &&
                       WriteValue(file, platform::CurrentTime()) &&
                       WriteValue(file, engine.Iterations) && WriteValue(file, engine.BatchSize) &&
                       WriteValue(file, engine.LearningRate) && WriteValue(file, engine.Momentum) &&
                       _pad_to_layer_list(file, kHeaderSize);
  if (!written) return Status::FileError;
  // The width counts only when the engine has no network; otherwise the list of the present one is
  // written.
  return _write_layer_list(engine, file, kNetworkWindow, engine.ExtraHiddenLayer);
}

Status _read_legacy_model_file(Engine& engine, FILE* file) {
  const wchar_t* fault = read_texts(engine, file);
  if (!fault) fault = read_settings(engine, file);
  if (fault) _log(engine, L"%s", fault);
  if (fault || std::fseek(file, kPaddedListOffset, SEEK_SET) != 0) return Status::FileError;
  return _read_layer_list(engine, file, Dialect::Current);
}

}  // namespace kro
