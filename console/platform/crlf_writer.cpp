#include "console/platform/crlf_writer.h"

namespace dankeshi {
namespace {

constexpr std::size_t block = 32 * 1024;

}  // namespace

bool Crlf_writer::write(const char* data, std::size_t size, Raw_write raw, void* stream,
                        std::size_t& taken) {
  // Translate one block of data; the first line feed needs no CR if that went out before.
  const std::size_t offered = size < block ? size : block;
  translated_.clear();
  for (std::size_t i = 0; i < offered; ++i) {
    if (data[i] == '\n' && !(i == 0 && cr_sent_)) translated_ += '\r';
    translated_ += data[i];
  }

  std::size_t sent = 0;
  while (sent < translated_.size()) {
    std::size_t written = 0;
    if (!raw(stream, translated_.data() + sent, translated_.size() - sent, written)) break;
    if (written == 0) break;
    sent += written;
  }

  // Count the bytes of data whose translation is wholly out; a CR out without its line feed is
  // remembered, so that the line feed follows alone.
  std::size_t out = 0;
  std::size_t i = 0;
  const bool first_cr_sent = cr_sent_;
  cr_sent_ = false;
  for (; i < offered; ++i) {
    const bool needs_cr = data[i] == '\n' && !(i == 0 && first_cr_sent);
    const std::size_t length = needs_cr ? 2 : 1;
    if (out + length > sent) {
      if (needs_cr && out + 1 == sent) cr_sent_ = true;
      break;
    }
    out += length;
  }
  taken = i;
  return taken > 0;
}

}  // namespace dankeshi
