#include "console/platform/whole_char_writer.h"

#include "console/platform/cp932.h"

namespace dankeshi {

bool Whole_char_writer::write(const char* data, std::size_t size, Raw_write raw, void* stream,
                              std::size_t& taken) {
  taken = 0;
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
    if (!raw(stream, text, whole, sent)) return false;
    if (sent > whole) sent = whole;
  }
  if (sent < whole) {
    // Part of the characters are out; a held lead byte counts as taken once it is out.
    if (sent < held) return false;
    holding_ = false;
    taken = sent - held;
    return taken > 0;
  }
  // All whole characters are out; a lead byte at the end waits for its trail byte.
  holding_ = whole < length;
  if (holding_) lead_ = text[length - 1];
  taken = size;
  return true;
}

}  // namespace dankeshi
