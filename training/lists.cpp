/*
 * Reads training lists and list sets from text files. Wide and Narrow supply the string handling,
 * and one set of templates does the work for both. A file is first read whole by read_lines;
 * read_list then sends each line either to read_setting, which writes to the engine at once, or to
 * read_pair, which collects paths. A bad number ends the reading, but the settings and pairs taken
 * from earlier lines stay in place.
 */
#include "training/lists.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/file_helpers.h"
#include "engine/core/log.h"

namespace kro {
namespace {

constexpr std::string_view kSetMarker = "[TrainList]";
// Matched as beginnings of lines. A key that store_setting handles must also stand here, or its
// lines would be taken for picture pairs.
constexpr const char* kKeys[] = {"DataType",     "PlateWidth",   "Iterations",
                                 "MaxErrorRate", "LearningRate", "BatchSize"};

// What the wide reader and its twin each do in their own way.
struct Wide {
  using String = std::wstring;
  static constexpr Sink kSink = Sink::Log;
  static constexpr auto Split = _split;
  static constexpr auto StartsWith = _starts_with;
  static constexpr auto Exists = _file_exists;
  static constexpr auto Accepts = platform::IsUtf8;
  static constexpr auto Decode = platform::FromUtf8;
  static constexpr auto Encode = _to_utf8;
};
struct Narrow {
  using String = std::string;
  static constexpr Sink kSink = Sink::StandardOutput;
  static constexpr auto Split = _split_a;
  static constexpr auto StartsWith = _starts_with_a;
  static constexpr auto Exists = _file_exists_a;
  static bool Accepts(std::string_view) { return true; }
  static String Decode(std::string_view bytes) { return String(bytes); }
  static constexpr auto Encode = Decode;
};

// All the lines or none: a list that merely ended early would train on part of the data.
template <class Text>
Status read_lines(Engine& engine, const typename Text::String& path,
                  std::vector<typename Text::String>& lines) {
  const platform::File file = platform::OpenFile(path, "rb");
  // A file that did not open gives no line, so the loop is skipped and the failure is reported
  // below.
  while (const auto line = file ? platform::ReadLine(file.get()) : std::nullopt) {
    if (!Text::Accepts(*line)) {
      // `lines` holds the lines before this one, so its size plus one is the line's number,
      // counted from 1.
      _report(engine, Text::kSink, L"Line %d of %s is not valid UTF-8: %s\n", lines.size() + 1,
              path, *line);
      return Status::BadInput;
    }
    lines.push_back(Text::Decode(*line));
  }
  // The loop ends alike at the end of the file and at a read error; ferror tells them apart, and
  // an error is reported as a file not found.
  if (file && !std::ferror(file.get())) return Status::Ok;
  _report(engine, Text::kSink, L"File not found: %s\n", path);
  return Status::CannotOpen;
}

// A batch size may be written with decimals.
std::optional<int> parse_truncated(const std::string& text) {
  const std::optional<float> value = platform::ParseFloat(text);
  // Casting a float beyond the range of int is undefined, so magnitudes from 2147483648 up count
  // as not converting.
  if (!value || std::abs(*value) >= 0x1p31f) return {};
  // Cuts towards zero: 32.9 becomes 32.
  return static_cast<int>(*value);
}

template <class T>
bool assign(T& setting, std::optional<T> value) {
  // A value that does not convert leaves the setting as it was.
  if (value) setting = *value;
  return value.has_value();
}

// False when the value does not convert. A key that only begins like a known one is ignored.
bool store_setting(EngineSettings& settings, const std::string& key, const std::string& value) {
  if (key == "PlateWidth") return assign(settings.PlateWidth, platform::ParseInt(value));
  if (key == "Iterations") return assign(settings.Iterations, platform::ParseInt(value));
  if (key == "MaxErrorRate") return assign(settings.MaxErrorRate, platform::ParseFloat(value));
  if (key == "LearningRate") return assign(settings.LearningRate, platform::ParseFloat(value));
  if (key == "BatchSize") return assign(settings.BatchSize, parse_truncated(value));
  if (key == "DataType") settings.DataType = value;
  return true;
}

template <class Text>
bool read_setting(Engine& engine, const typename Text::String& line) {
  const auto pieces = Text::Split(line, ':');
  // A line that does not split into exactly two pieces sets nothing and is no error; only a value
  // that fails to convert is one.
  if (pieces.size() != 2) return true;
  if (store_setting(engine, Text::Encode(pieces[0]), Text::Encode(pieces[1]))) return true;
  _report(engine, Text::kSink, L"The value of %s is not a usable number: %s\n", pieces[0],
          pieces[1]);
  return false;
}

template <class Text>
void read_pair(Engine& engine, const typename Text::String& line,
               PicturePairs<typename Text::String>& pairs) {
  const auto paths = Text::Split(line, ',');
  if (paths.size() != 2) return;
  // Both files are tested before either path is stored, so the two lists stay parallel. A missing
  // file costs its own pair, and the list is read on.
  for (const auto& path : paths) {
    if (!Text::Exists(path)) return _report(engine, Text::kSink, L"File not found %s \n", path);
  }
  pairs.rawPaths.push_back(paths[0]);
  pairs.truthPaths.push_back(paths[1]);
}

template <class Text>
Status read_list(Engine& engine, const typename Text::String& path,
                 PicturePairs<typename Text::String>& pairs) {
  std::vector<typename Text::String> lines;
  const Status status = read_lines<Text>(engine, path, lines);
  if (status != Status::Ok) return status;
  // Comes after the reading has succeeded, so a list that cannot be read leaves the old DataType
  // in force.
  if (!kIsNarrow<typename Text::String>) engine.DataType.clear();
  for (const auto& line : lines) {
    const auto begins = [&](const char* word) {
      return Text::StartsWith(line, Text::Decode(word));
    };
    if (begins("#")) continue;
    // The beginning of the line decides: a picture path that starts with one of the keys is
    // treated as a setting.
    if (std::none_of(std::begin(kKeys), std::end(kKeys), begins)) {
      read_pair<Text>(engine, line, pairs);
    } else if (!read_setting<Text>(engine, line)) {
      return Status::BadInput;
    }
  }
  return Status::Ok;
}

}  // namespace

bool _is_list_set(const platform::Path& path) {
  const platform::File file = platform::OpenFile(path, "rb");
  // Without a first line the optional is empty and equals no marker, so the answer is false. The
  // whole line must match, not just its beginning.
  return file && platform::ReadLine(file.get()) == kSetMarker;
}

Status _read_train_list(Engine& engine, const std::wstring& path,
                        PicturePairs<std::wstring>& pairs) {
  return read_list<Wide>(engine, path, pairs);
}

Status _read_train_list_a(Engine& engine, const std::string& path,
                          PicturePairs<std::string>& pairs) {
  return read_list<Narrow>(engine, path, pairs);
}

Status _read_train_list_set(Engine& engine, const std::wstring& path,
                            std::vector<std::wstring>& listPaths) {
  std::vector<std::wstring> lines;
  const Status status = read_lines<Wide>(engine, path, lines);
  if (status != Status::Ok) return status;
  // The lines come from a local vector, so a failed reading adds nothing to `listPaths`. A line
  // without the marker gives npos and is kept, even an empty one.
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(listPaths),
               [](const std::wstring& line) { return line.rfind(_widen(kSetMarker)) != 0; });
  return Status::Ok;
}

}  // namespace kro
