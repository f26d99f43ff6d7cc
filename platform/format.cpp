#include "platform/format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "platform/text.h"

namespace platform {
namespace {

// `head` is the percent sign with its flags, width and precision.
std::wstring Convert(const std::string& head, wchar_t conversion, const FormatArgument& argument) {
  const auto* text = std::get_if<std::wstring>(&argument.value);
  const auto* real = std::get_if<double>(&argument.value);
  const auto* whole = std::get_if<long long>(&argument.value);
  if (text && conversion == L's') return *text;
  if (real && conversion == L'f') return FromUtf8(Format((head + 'f').c_str(), *real));
  if (whole && std::wstring_view(L"diux").find(conversion) != std::wstring_view::npos) {
    return FromUtf8(Format((head + "ll" + static_cast<char>(conversion)).c_str(), *whole));
  }
  throw std::invalid_argument("a message's argument does not fit its format");
}

}  // namespace

std::string Format(const char* format, ...) {
  const ScopedCLocale locale;
  std::string text(63, '\0');
  for (bool fits = false; !fits;) {
    va_list arguments;
    va_start(arguments, format);
    const size_t length =
        std::max(0, std::vsnprintf(text.data(), text.size() + 1, format, arguments));
    va_end(arguments);
    fits = length <= text.size();
    text.resize(length);
  }
  return text;
}

FormatArgument::FormatArgument(const char* utf8) : value(FromUtf8(utf8)) {}
FormatArgument::FormatArgument(const std::string& utf8) : value(FromUtf8(utf8)) {}

std::wstring FormatWide(std::wstring_view format, std::initializer_list<FormatArgument> arguments) {
  std::wstring text;
  const FormatArgument* next = arguments.begin();
  for (size_t percent; (percent = format.find(L'%')) != std::wstring_view::npos;) {
    const size_t modifiers = format.find_first_not_of(L"+- #.0123456789", percent + 1);
    const size_t conversion = format.find_first_not_of(L"lz", modifiers);
    text += format.substr(0, percent);
    if (conversion != std::wstring_view::npos && format[conversion] == L'%') {
      text += L'%';
    } else if (conversion != std::wstring_view::npos && next != arguments.end()) {
      const std::string head = ToUtf8(format.substr(percent, modifiers - percent));
      text += Convert(head, format[conversion], *next++);
    } else {
      throw std::invalid_argument("a message's format has a conversion without an argument");
    }
    format.remove_prefix(conversion + 1);
  }
  return text += format;
}

}  // namespace platform
