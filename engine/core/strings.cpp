#include "engine/core/strings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text.h"

namespace kro {
namespace {

template <class Char>
std::vector<std::basic_string<Char>> split(std::basic_string_view<Char> text, Char delimiter) {
  std::vector<std::basic_string<Char>> pieces;
  while (!text.empty()) {
    const size_t length = pieces.emplace_back(text.substr(0, text.find(delimiter))).size();
    text.remove_prefix(std::min(length + 1, text.size()));
  }
  return pieces;
}

template <class Text>
bool equal_ignoring_case(Text a, Text b) {
  const auto lower = [](auto c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](auto x, auto y) { return lower(x) == lower(y); });
}

}  // namespace

std::vector<std::wstring> _split(std::wstring_view text, wchar_t delimiter) {
  return split(text, delimiter);
}

std::vector<std::string> _split_a(std::string_view text, char delimiter) {
  return split(text, delimiter);
}

bool _starts_with(std::wstring_view text, std::wstring_view prefix) {
  return text.starts_with(prefix);
}

bool _starts_with_a(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

bool _iequals(std::wstring_view a, std::wstring_view b) { return equal_ignoring_case(a, b); }

bool _iequals_a(std::string_view a, std::string_view b) { return equal_ignoring_case(a, b); }

std::string _to_utf8(std::wstring_view text) {
  if (!std::all_of(text.begin(), text.end(), platform::IsUnicode)) {
    throw std::range_error("a character has no UTF-8 form");
  }
  return platform::ToUtf8(text);
}

std::wstring _widen(std::string_view text) {
  std::wstring wide;
  for (const uint8_t byte : text) wide += static_cast<wchar_t>(byte < 0x80 ? byte : 0xFF00 | byte);
  return wide;
}

std::string _to_string(int64_t value) { return std::to_string(value); }

}  // namespace kro
