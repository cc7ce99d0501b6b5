// What the Windows platform's calls decide without a console or a pipe at hand, reachable by its
// tests: the C runtime's error number for a Windows error, and the conversions between UTF-16
// and code page 932 on Windows' own tables.
#pragma once

#include <string>
#include <string_view>

#include "console/platform/raw_stream.h"

namespace dankeshi::windows {

// Returns the C runtime's error number for the Windows error of a failed read or write, as the
// runtime maps them, except that every error telling that the other end of a pipe is gone is
// EPIPE, as on Linux.
int errno_of(unsigned long error);

// Appends the code page 932 encoding of text, which holds no surrogate, in one conversion:
// every character that code page 932 holds only approximately or not at all becomes
// Console_reader::unmappable_byte. Moves the count of bytes appended, or fails with the Windows
// error of the conversion.
Raw_result encode_cp932(std::u16string_view text, std::string& bytes);

// Sets units to the UTF-16 form of text, whole code page 932 characters (text not empty), in one
// conversion. Moves the count of units, or fails with the Windows error of the conversion.
Raw_result decode_cp932(std::string_view text, std::u16string& units);

}  // namespace dankeshi::windows
