#include "console/platform/console_reader.h"

#include <cstring>

namespace dankeshi {
namespace {

constexpr char16_t ctrl_z = 0x1a;
constexpr char16_t unmappable_unit = static_cast<char16_t>(Console_reader::unmappable_byte);

constexpr bool is_high_surrogate(char16_t unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}
constexpr bool is_low_surrogate(char16_t unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

}  // namespace

Console_reader::Console_reader(Read_units read_units, Encode encode)
    // One unit more than a block, for a unit held from the block before.
    : read_units_(read_units), encode_(encode), units_(new char16_t[block_units + 1]) {
  text_.reserve(block_units + 1);
}

bool Console_reader::read(void* console, char* buffer, std::size_t size, std::size_t& count) {
  for (;;) {
    if (bytes_begin_ < bytes_.size()) {
      const std::size_t left = bytes_.size() - bytes_begin_;
      count = left < size ? left : size;
      std::memcpy(buffer, bytes_.data() + bytes_begin_, count);
      bytes_begin_ += count;
      return true;
    }
    bytes_.clear();
    bytes_begin_ = 0;
    if (end_pending_) {
      end_pending_ = false;
      count = 0;
      return true;
    }
    // Everything looked at has been given out: encode the units left, or read more.
    if (!encode_pending(console, false)) return false;
    if (!bytes_.empty() || end_pending_) continue;
    std::size_t received = 0;
    if (!read_block(console, received)) return false;
    if (received == 0) {
      // The console's input ended: a unit held back goes out as it is, then the end.
      if (!encode_pending(console, true)) return false;
      end_pending_ = true;
    }
  }
}

bool Console_reader::encode_pending(void* console, bool final) {
  text_.clear();
  std::size_t i = units_begin_;
  const std::size_t end = units_end_;
  while (i < end) {
    const char16_t unit = units_[i];
    if (dropping_line_) {
      ++i;
      if (unit == u'\n') {
        dropping_line_ = false;
        at_line_start_ = true;
      }
      continue;
    }
    if (unit == ctrl_z && at_line_start_) {
      // The end of input; the bytes before it go out first.
      ++i;
      end_pending_ = true;
      dropping_line_ = true;
      break;
    }
    const bool last = i + 1 == end;
    if (unit == u'\r' || is_high_surrogate(unit)) {
      // Either waits for the unit after it, unless none is coming.
      if (last && !final) break;
      const char16_t next = last ? 0 : units_[i + 1];
      if (unit == u'\r') {
        ++i;
        if (next == u'\n') continue;  // the line feed goes on alone
        text_ += unit;
      } else {
        // No character beyond the Basic Multilingual Plane is in code page 932.
        i += is_low_surrogate(next) ? 2 : 1;
        text_ += unmappable_unit;
      }
      at_line_start_ = false;
      continue;
    }
    ++i;
    text_ += is_low_surrogate(unit) ? unmappable_unit : unit;
    at_line_start_ = unit == u'\n';
  }
  units_begin_ = i;
  return text_.empty() || encode_(console, text_, bytes_);
}

bool Console_reader::read_block(void* console, std::size_t& count) {
  // At most one unit is left: a CR or a high surrogate at the end of the block before.
  const std::size_t held = units_end_ - units_begin_;
  if (held > 0) units_[0] = units_[units_begin_];
  units_begin_ = 0;
  units_end_ = held;
  count = 0;
  if (!read_units_(console, units_.get() + held, block_units, count)) return false;
  if (count > block_units) count = block_units;
  units_end_ += count;
  return true;
}

}  // namespace dankeshi
