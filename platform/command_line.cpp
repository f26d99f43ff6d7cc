/*
 * Joins the process's arguments into one quoted line and splits such a line again. The escapes
 * that the first adds are removed by the second, so blanks and quotes within an argument survive.
 */
#include "platform/command_line.h"

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

std::wstring GetCommandLineW() {
  const File file = OpenFile("/proc/self/cmdline", "rb");
  if (!file) return {};
  std::string line;
  std::string argument;
  for (int character; (character = std::fgetc(file.get())) != EOF;) {
    // The system ends every argument with a NUL, an empty one included, which becomes a bare pair
    // of quotes.
    if (character == '\0') {
      line += (line.empty() ? "\"" : " \"") + argument + '"';
      argument.clear();
      continue;
    }
    if (character == '"' || character == '\\') argument += '\\';
    argument += static_cast<char>(character);
  }
  return FromUtf8(line);
}

std::optional<std::vector<std::wstring>> CommandLineToArgvW(std::wstring_view line) {
  std::vector<std::wstring> arguments;
  bool quoted = false;
  for (size_t i = 0; (i = line.find_first_not_of(L' ', i)) != line.npos;) {
    std::wstring& argument = arguments.emplace_back();
    for (; i < line.size() && (quoted || line[i] != L' '); ++i) {
      if (line[i] == L'"') {
        quoted = !quoted;
        continue;
      }
      // The character after a backslash is taken literally, so an escaped quote does not end the
      // quoting; a backslash that ends the line stands for itself.
      if (line[i] == L'\\' && i + 1 < line.size()) ++i;
      argument += line[i];
    }
  }
  if (quoted) return {};
  return arguments;
}

}  // namespace platform
