#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/strings.h"
#include "platform/files.h"

// Training lists, and the list sets that name them. docs/file-formats.md has the rules.
namespace kro {

// Entry i of one list belongs to entry i of the other.
template <class String>
struct PicturePairs {
  std::vector<String> rawPaths;
  std::vector<String> truthPaths;
};

// By the first line alone; false for a file that cannot be opened.
bool _is_list_set(const platform::Path& path);

// Appends the pairs whose two files exist, and stores the list's settings in the engine. Those it
// does not name stay as they are, but for DataType, which the wide form empties.
// CannotOpen, or BadInput for a number that does not convert or text that is not UTF-8; each has
// been logged. The narrow form takes the bytes as they are and prints instead of logging.
Status _read_train_list(Engine& engine, const std::wstring& path,
                        PicturePairs<std::wstring>& pairs);
Status _read_train_list_a(Engine& engine, const std::string& path,
                          PicturePairs<std::string>& pairs);

// The one of the two that fits String.
template <class String>
Status _read_list(Engine& engine, const String& path, PicturePairs<String>& pairs) {
  if constexpr (kIsNarrow<String>) {
    return _read_train_list_a(engine, path, pairs);
  } else {
    return _read_train_list(engine, path, pairs);
  }
}

// Appends the set's list paths, untested. Fails as _read_train_list does.
Status _read_train_list_set(Engine& engine, const std::wstring& path,
                            std::vector<std::wstring>& listPaths);

}  // namespace kro
