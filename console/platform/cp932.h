// Where the characters of code page 932 text end.
//
// A double-byte character is a lead byte (0x81 to 0x9F or 0xE0 to 0xFC) followed by a trail
// byte (0x40 to 0x7E or 0x80 to 0xFC). Every other byte is a character of its own, and so is a
// lead byte followed by a byte that cannot be a trail byte. A line feed, a CR and "%" are never
// part of a double-byte character.
#pragma once

#include <cstddef>

namespace dankeshi {

// Tells whether byte starts a double-byte character when a trail byte follows it.
constexpr bool is_cp932_lead(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// Tells whether byte can end a double-byte character.
constexpr bool is_cp932_trail(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xfc && byte != 0x7f;
}

// Returns the length of the character that starts data (size > 0): 2 for a lead byte and its
// trail byte, otherwise 1, a lead byte at the very end included.
inline std::size_t cp932_char_length(const char* data, std::size_t size) {
  return size >= 2 && is_cp932_lead(static_cast<unsigned char>(data[0])) &&
                 is_cp932_trail(static_cast<unsigned char>(data[1]))
             ? 2
             : 1;
}

// Returns how many bytes at the start of data are whole characters: all of them, or all but a
// lead byte at the end whose trail byte has not come yet.
std::size_t cp932_whole_length(const char* data, std::size_t size);

}  // namespace dankeshi
