// The line ends of a text-mode stream, written by hand: each line feed goes out as CR LF.
//
// A platform whose raw writes report exactly how many bytes went out uses this to give the
// output of a text-mode stream while keeping the count of the caller's bytes exact, even when a
// raw write stops between the CR and the LF of a line end.
#pragma once

#include <cstddef>
#include <string>

namespace dankeshi {

class Crlf_writer {
 public:
  // Offers size bytes of data to a raw stream: sets written to the bytes taken and returns true,
  // or returns false on failure.
  using Raw_write = bool (*)(void* stream, const char* data, std::size_t size,
                             std::size_t& written);

  // Writes the start of data, each line feed as CR LF, through raw until a block of it is out or
  // a raw write fails or takes nothing. Sets taken to the bytes of data whose translation is
  // wholly out; returns whether that is any.
  bool write(const char* data, std::size_t size, Raw_write raw, void* stream, std::size_t& taken);

 private:
  std::string translated_;
  bool cr_sent_ = false;  // the CR of a line feed that starts the next data is already out
};

}  // namespace dankeshi
