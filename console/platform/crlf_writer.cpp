#include "console/platform/crlf_writer.h"

namespace dankeshi {
namespace {

constexpr std::size_t block = 32 * 1024;

}  // namespace

Raw_result Crlf_writer::write(const char* data, std::size_t size, Raw_sink& raw) {
  // Translate one block of data; the first line feed needs no CR if that went out before.
  const std::size_t offered = size < block ? size : block;
  translated_.clear();
  for (std::size_t i = 0; i < offered; ++i) {
    if (data[i] == '\n' && !(i == 0 && cr_sent_)) translated_ += '\r';
    translated_ += data[i];
  }

  std::size_t sent = 0;
  Raw_result last = Raw_result::moved(0);
  while (sent < translated_.size()) {
    last = raw.write(translated_.data() + sent, translated_.size() - sent);
    if (last.is_failure() || last.count() == 0) break;
    sent += last.count();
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
  if (i == 0 && last.is_failure()) return last;
  return Raw_result::moved(i);
}

}  // namespace dankeshi
