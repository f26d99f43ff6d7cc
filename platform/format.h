#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// printf for narrow text, in the "C" locale.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// One argument of a wide format. It keeps its type, so no conversion can misread it.
struct FormatArgument {
  FormatArgument(std::integral auto number) : value(static_cast<long long>(number)) {}
  FormatArgument(std::floating_point auto number) : value(static_cast<double>(number)) {}
  FormatArgument(const wchar_t* text) : value(text) {}
  FormatArgument(std::wstring text) : value(std::move(text)) {}
  FormatArgument(const char* utf8);
  FormatArgument(const std::string& utf8);

  std::variant<long long, double, std::wstring> value;
};

// printf for wide text, in the "C" locale. %s and %ls both take text of either width, and length
// modifiers mean nothing. A conversion without a fitting argument throws std::invalid_argument.
std::wstring FormatWide(std::wstring_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace platform
