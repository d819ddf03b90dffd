// The 7-bit letter code of Macedonian Cyrillic: the ASCII letters and the ten characters
// @ [ \ ] ^ ` { | } ~ stand for the 31 letters in capital and small form; every other
// character stands for itself.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The code character of one Macedonian Cyrillic letter given as its UTF-8 bytes, or the
// character itself.
std::string KONVLATBUKVA(std::string_view character);
// Cyrillic text (UTF-8) to the letter code: blanks trimmed at both ends, then character by
// character.
std::string KONVLAT(std::string_view text);

// The Cyrillic letter (two UTF-8 bytes) for one code byte, or the byte itself.
std::string KONVKIRBUKVA(char byte);
// Letter-code text (8-bit) to Cyrillic: blanks trimmed at both ends, then byte by byte, so
// bytes of any other encoding pass through unchanged.
std::string KONVKIR(std::string_view text);

}  // namespace common
