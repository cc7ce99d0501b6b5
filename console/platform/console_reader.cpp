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

Console_reader::Console_reader()
    // One unit more than a block, for a unit held from the block before.
    : units_(new char16_t[block_units + 1]) {
  text_.reserve(block_units + 1);
}

Raw_result Console_reader::read(Source& console, char* buffer, std::size_t size) {
  for (;;) {
    if (bytes_begin_ < bytes_.size()) {
      const std::size_t left = bytes_.size() - bytes_begin_;
      const std::size_t count = left < size ? left : size;
      std::memcpy(buffer, bytes_.data() + bytes_begin_, count);
      bytes_begin_ += count;
      return Raw_result::moved(count);
    }
    bytes_.clear();
    bytes_begin_ = 0;
    if (end_pending_) {
      end_pending_ = false;
      return Raw_result::moved(0);
    }
    // Everything looked at has been given out: encode the units left, or read more.
    if (const Raw_result encoded = encode_pending(console, false); encoded.is_failure()) {
      return encoded;
    }
    if (!bytes_.empty() || end_pending_) continue;
    const Raw_result received = read_block(console);
    if (received.is_failure()) return received;
    if (received.count() == 0) {
      // The console's input ended: a unit held back goes out as it is, then the end.
      if (const Raw_result encoded = encode_pending(console, true); encoded.is_failure()) {
        return encoded;
      }
      end_pending_ = true;
    }
  }
}

Raw_result Console_reader::encode_pending(Source& console, bool final) {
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
  return text_.empty() ? Raw_result::moved(0) : console.encode(text_, bytes_);
}

Raw_result Console_reader::read_block(Source& console) {
  // At most one unit is left: a CR or a high surrogate at the end of the block before.
  const std::size_t held = units_end_ - units_begin_;
  if (held > 0) units_[0] = units_[units_begin_];
  units_begin_ = 0;
  units_end_ = held;
  const Raw_result read = console.read_units(units_.get() + held, block_units);
  if (read.is_failure()) return read;
  const std::size_t count = read.count() < block_units ? read.count() : block_units;
  units_end_ += count;
  return Raw_result::moved(count);
}

}  // namespace dankeshi
