// What a Windows console reads in UTF-16, handed on as the bytes of its code page 932 encoding,
// the way a code page 932 console in text mode has always delivered them: CR LF becomes a line
// feed, and Ctrl-Z at the start of a line is the end of input (the rest of that line is dropped;
// the reads after it go on with the next line). A character that code page 932 cannot hold,
// every character beyond the Basic Multilingual Plane and every lone surrogate included, arrives
// as unmappable_byte, which no answer takes. A Ctrl-Z anywhere else is the byte 0x1A.
//
// The reader asks the console for a block of UTF-16 units at a time and encodes each block in
// one call; a surrogate pair or a CR LF cut by the end of a block is joined with the next.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console/platform/raw_stream.h"

namespace dankeshi {

class Console_reader {
 public:
  // Stands for a character that code page 932 cannot hold.
  static constexpr char unmappable_byte = '?';
  // The most UTF-16 units asked of the console at once.
  static constexpr std::size_t block_units = 8 * 1024;

  // What the reader reads: the units typed at a console, and their encoder.
  class Source {
   public:
    // Reads at most size UTF-16 units of what was typed: moves their count (0 is the end of the
    // console's input), or fails.
    virtual Raw_result read_units(char16_t* units, std::size_t size) = 0;
    // Appends to bytes the code page 932 encoding of text, which holds no surrogate, each
    // character that code page 932 cannot hold as unmappable_byte: moves the count of bytes
    // appended, or fails.
    virtual Raw_result encode(std::u16string_view text, std::string& bytes) = 0;

   protected:
    ~Source() = default;
  };

  Console_reader();

  // Gives at most size > 0 bytes of console into buffer: moves how many (0 is the end of
  // input), or fails where reading or encoding failed. Bytes already encoded wait for the next
  // call.
  Raw_result read(Source& console, char* buffer, std::size_t size);

 private:
  // Turns the units not yet looked at into text_ and encodes it into bytes_; final tells that
  // no unit follows them, so that a CR or a high surrogate at their end is not held back.
  // Returns what the encoding did (none moved where there was nothing to encode).
  Raw_result encode_pending(Source& console, bool final);
  // Moves a held unit to the front and reads a block after it: moves the units read, or fails.
  Raw_result read_block(Source& console);

  std::unique_ptr<char16_t[]> units_;
  std::size_t units_begin_ = 0;  // the first unit not yet looked at
  std::size_t units_end_ = 0;
  std::u16string text_;  // the units of one block that go on, ready to be encoded
  std::string bytes_;    // encoded, not yet given out from bytes_begin_ on
  std::size_t bytes_begin_ = 0;
  bool at_line_start_ = true;
  bool dropping_line_ = false;  // the rest of a line that began with Ctrl-Z
  bool end_pending_ = false;    // the end of input comes after bytes_
};

}  // namespace dankeshi
