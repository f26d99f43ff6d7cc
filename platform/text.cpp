/*
 * Turns wide strings into UTF-8 and back, and reads numbers out of text. Decoding and checking
 * share one reader that takes a character at a time, so they agree on what is malformed. The
 * number parsers share a template over std::from_chars, which ignores the locale. For calls that
 * do obey the locale, a scoped object switches the calling thread's and puts it back.
 */
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

int ContinuationBytes(uint32_t code) {
  return (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
}

// Takes one character off the front of `bytes`; a malformed one costs a single byte.
std::optional<wchar_t> TakeCharacter(std::string_view& bytes) {
  const auto lead = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  if (lead < 0x80) return lead;
  // The run of one bits in a lead counts the whole sequence: 0xE2 has three, so two bytes follow.
  // A stray continuation byte gives 0 and is refused.
  const int following = std::countl_one(lead) - 1;
  if (following < 1 || following > 3 || std::cmp_less(bytes.size(), following)) return {};
  uint32_t code = lead & (0x3F >> following);
  for (const char byte : bytes.substr(0, following)) {
    if ((byte & 0xC0) != 0x80) return {};
    code = code << 6 | (byte & 0x3F);
  }
  // Overlong forms end here: C0 80 decodes to 0, which needs no continuation byte, yet one was
  // read.
  if (ContinuationBytes(code) != following || !IsUnicode(static_cast<wchar_t>(code))) return {};
  bytes.remove_prefix(following);
  return static_cast<wchar_t>(code);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  // from_chars takes no plus sign, and "+-5" must not pass as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return {};
  return value;
}

}  // namespace

bool IsUnicode(wchar_t character) {
  const auto code = std::bit_cast<uint32_t>(character);
  return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::string ToUtf8(std::wstring_view text) {
  constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  std::string bytes;
  for (const wchar_t character : text) {
    const auto code = std::bit_cast<uint32_t>(IsUnicode(character) ? character : kReplacement);
    const int following = ContinuationBytes(code);
    // U+20AC has two following bytes and becomes E2 82 AC.
    bytes += static_cast<char>(kLeadBits[following] | code >> (6 * following));
    for (int i = following - 1; i >= 0; --i) {
      bytes += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
    }
  }
  return bytes;
}

std::wstring FromUtf8(std::string_view bytes) {
  std::wstring text;
  while (!bytes.empty()) text += TakeCharacter(bytes).value_or(kReplacement);
  return text;
}

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!TakeCharacter(bytes)) return false;
  }
  return true;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<size_t> ParseSize(std::string_view text) { return ParseNumber<size_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<float> value = ParseNumber<float>(text);
  // from_chars also reads "inf" and "nan".
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// Should newlocale fail, uselocale(0) changes nothing and the thread keeps its locale.
ScopedCLocale::ScopedCLocale()
    : own_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(own_)) {}

ScopedCLocale::~ScopedCLocale() {
  // The thread has to leave own_ before that is freed.
  uselocale(previous_);
  if (own_) freelocale(own_);
}

}  // namespace platform
