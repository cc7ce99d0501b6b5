/*
 * Wraps single platform calls in loops that repeat an interrupted call with the same arguments,
 * turn a failed one into Sys_error and return the count of a finished one.
 */
#include "console/platform.h"

#include "common/signals.h"

namespace dankeshi {

std::size_t read_block(Platform& platform, char* buffer, std::size_t size) {
  for (;;) {
    const Io_result result = platform.read_input(buffer, size);
    switch (result.kind) {
      case Io_result::Kind::done:
        return result.count;
      case Io_result::Kind::interrupted:
        continue;
      case Io_result::Kind::failed:
        throw Sys_error(platform.error_text(result.error));
    }
  }
}

// May take only part of data, so the caller offers the rest again; size must not be 0, since a
// count of 0 throws.
std::size_t write_some(Platform& platform, Out_stream stream, const char* data, std::size_t size) {
  for (;;) {
    const Io_result result = platform.write(stream, data, size);
    switch (result.kind) {
      case Io_result::Kind::done:
        // A write that takes nothing would be offered the same bytes forever.
        if (result.count == 0) throw Sys_error("write accepted no bytes");
        return result.count < size ? result.count : size;
      case Io_result::Kind::interrupted:
        continue;
      case Io_result::Kind::failed:
        throw Sys_error(platform.error_text(result.error));
    }
  }
}

}  // namespace dankeshi
