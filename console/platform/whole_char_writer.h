// Code page 932 text for a stream that must receive whole characters, such as a console that
// shows them converted: a lead byte at the end of one write is held back and goes out with its
// trail byte at the start of the next, so that no double-byte character is ever split.
#pragma once

#include <cstddef>
#include <string>

#include "console/platform/crlf_writer.h"

namespace dankeshi {

class Whole_char_writer {
 public:
  // Offers size bytes of whole characters to a stream: sets written to the bytes taken, which
  // end where a character ends, and returns true, or returns false on failure.
  using Raw_write = Crlf_writer::Raw_write;

  // Offers data (size > 0), after a lead byte held from before, to raw in one raw write. Sets
  // taken to the bytes of data that are out or held: all of them when the raw write takes all
  // it is offered. Returns whether taken is any; a failed raw write returns false.
  bool write(const char* data, std::size_t size, Raw_write raw, void* stream, std::size_t& taken);

  // Tells whether a lead byte is held.
  bool holds_lead() const { return holding_; }

 private:
  std::string joined_;  // a held lead byte and the data after it
  bool holding_ = false;
  char lead_ = 0;
};

}  // namespace dankeshi
