#pragma once

#include <clocale>
#include <optional>
#include <string>
#include <string_view>

// Text conversions that give the same result whatever locale the host has set.
namespace platform {

// Whether `character` is a Unicode scalar value, and so has a UTF-8 form.
bool IsUnicode(wchar_t character);

// Whatever cannot be converted becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

bool IsUtf8(std::string_view bytes);

// The decimal number that `text` begins with, after any white space; what follows it is ignored.
// Nothing when there is no number, or when it is out of the type's range or not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<size_t> ParseSize(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// Puts the calling thread, and no other, into the "C" locale for as long as it lives.
class ScopedCLocale {
 public:
  ScopedCLocale();
  ~ScopedCLocale();
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t own_;
  locale_t previous_;
};

}  // namespace platform
