// Code page 932 text for a stream that must receive whole characters, such as a console that
// shows them converted: a lead byte at the end of one write is held back and goes out with its
// trail byte at the start of the next, so that no double-byte character is ever split.
#pragma once

#include <cstddef>
#include <string>

#include "console/platform/raw_stream.h"

namespace dankeshi {

class Whole_char_writer {
 public:
  // Offers data (size > 0), after a lead byte held from before, to stream in one write of whole
  // characters; in a second one where the stream took no more than the held lead byte, a
  // character of its own. Returns the bytes of data that are out or held (all of them when the
  // stream takes all it is offered, none where it took nothing of the data), or the stream's
  // failure.
  Raw_result write(const char* data, std::size_t size, Raw_sink& stream);

  // Tells whether a lead byte is held.
  bool holds_lead() const { return holding_; }

 private:
  std::string joined_;  // a held lead byte and the data after it
  bool holding_ = false;
  char lead_ = 0;
};

// A writer and the stream it writes to, as one stream for a writer above it (a Crlf_writer).
class Whole_char_sink final : public Raw_sink {
 public:
  Whole_char_sink(Whole_char_writer& writer, Raw_sink& stream) : writer_(writer), stream_(stream) {}
  Raw_result write(const char* data, std::size_t size) override {
    return writer_.write(data, size, stream_);
  }

 private:
  Whole_char_writer& writer_;
  Raw_sink& stream_;
};

}  // namespace dankeshi
