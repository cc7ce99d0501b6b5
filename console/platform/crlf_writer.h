// The line ends of a text-mode stream, written by hand: each line feed goes out as CR LF.
//
// A platform whose raw writes report exactly how many bytes went out uses this to give the
// output of a text-mode stream while keeping the count of the caller's bytes exact, even when a
// raw write stops between the CR and the LF of a line end.
#pragma once

#include <cstddef>
#include <string>

#include "console/platform/raw_stream.h"

namespace dankeshi {

class Crlf_writer {
 public:
  // Writes the start of data (size > 0), each line feed as CR LF, to raw until a block of it is
  // out or a write of raw fails or takes nothing. Returns the bytes of data whose translation is
  // wholly out, when any are; else the failure of raw, or none moved where raw took nothing.
  Raw_result write(const char* data, std::size_t size, Raw_sink& raw);

 private:
  std::string translated_;
  bool cr_sent_ = false;  // the CR of a line feed that starts the next data is already out
};

}  // namespace dankeshi
