#pragma once
// Windows-1252, the single-byte code page of movie texts: each character is one byte 0..255.

#include <optional>

namespace fonts {

/// The Unicode character that a Windows-1252 byte stands for. The five bytes the code page
/// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value.
char32_t Cp1252ToUnicode(unsigned char byte);

/// The Windows-1252 byte of a Unicode character, or nothing where the code page lacks it.
std::optional<unsigned char> UnicodeToCp1252(char32_t character);

}  // namespace fonts
