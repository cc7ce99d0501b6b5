#include "console/platform/whole_char_writer.h"

#include "console/platform/cp932.h"

namespace dankeshi {

Raw_result Whole_char_writer::write(const char* data, std::size_t size, Raw_sink& stream) {
  // The held lead byte goes first; the data is copied only then.
  const char* text = data;
  std::size_t length = size;
  const std::size_t held = holding_ ? 1 : 0;
  if (holding_) {
    joined_.assign(1, lead_);
    joined_.append(data, size);
    text = joined_.data();
    length = joined_.size();
  }

  const std::size_t whole = cp932_whole_length(text, length);
  std::size_t sent = 0;
  if (whole > 0) {
    const Raw_result result = stream.write(text, whole);
    if (result.is_failure()) return result;
    sent = result.count() < whole ? result.count() : whole;
  }
  if (sent < whole) {
    // Part of the characters are out; a held lead byte counts as taken once it is out.
    if (sent < held) return Raw_result::moved(0);
    holding_ = false;
    // The held lead byte went out alone, a character of its own: the data is offered again,
    // as no byte of it is out yet.
    if (held > 0 && sent == held) return write(data, size, stream);
    return Raw_result::moved(sent - held);
  }
  // All whole characters are out; a lead byte at the end waits for its trail byte.
  holding_ = whole < length;
  if (holding_) lead_ = text[length - 1];
  return Raw_result::moved(size);
}

}  // namespace dankeshi
