#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Throughout the engine, a name that ends in _a is the narrow twin of the one without.
namespace kro {

// For the bodies that a wide operation shares with its narrow twin.
template <class String>
inline constexpr bool kIsNarrow = std::is_same_v<String, std::string>;

// The pieces between the delimiters, untrimmed. Nothing follows a delimiter at the very end.
std::vector<std::wstring> _split(std::wstring_view text, wchar_t delimiter);
std::vector<std::string> _split_a(std::string_view text, char delimiter);

bool _starts_with(std::wstring_view text, std::wstring_view prefix);
bool _starts_with_a(std::string_view text, std::string_view prefix);

// Equal but for the case of ASCII letters.
bool _iequals(std::wstring_view a, std::wstring_view b);
bool _iequals_a(std::string_view a, std::string_view b);

// Throws std::range_error for a character that is no Unicode scalar value.
std::string _to_utf8(std::wstring_view text);

// Byte by byte, without decoding: 0x80..0xFF become 0xFF80..0xFFFF.
std::wstring _widen(std::string_view text);

std::string _to_string(int64_t value);

}  // namespace kro
