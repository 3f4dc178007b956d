#pragma once
// Windows-1252, the single-byte code page: a unit that is one of its characters reaches the
// movie library as its byte, and the embed page is written in it.

#include <optional>

namespace vq::fonts {

/// The Unicode character that a Windows-1252 byte stands for. The five bytes the code page
/// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value.
char32_t Cp1252ToUnicode(unsigned char byte);

/// The Windows-1252 byte of a Unicode character, or nothing where the code page lacks it.
std::optional<unsigned char> UnicodeToCp1252(char32_t character);

}  // namespace vq::fonts
