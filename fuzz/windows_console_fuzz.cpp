// Fuzzes the text of a Windows console, both ways, against plain readings written here on their
// own: what the console reader makes of the UTF-16 units typed, and what a console shows of the
// code page 932 bytes that the Windows platform writes to it. Windows' calls are Fake_windows',
// whose codec is the C library's iconv, and which refuses a surrogate offered to the encoder.
//
// Byte 0 of an input chooses the way (its bit 0) and the size of each read or write.
//
// Reading (bit 0 clear): the rest of the input is what was typed, handed over in blocks. Byte
// 0xff ends a block; a byte below 0x40 is one of the units in `typed_units` (CR, LF, Ctrl-Z,
// the edges of both surrogate ranges, ...); any other byte is the high byte of a unit whose low
// byte follows. The reader, asked for a few bytes at a time, must give what the plain reading
// gives of all the units at once.
//
// Writing (bit 0 set): byte 1 tells how many times the rest of the input makes the output (up to
// 16, so that writes reach past a console's chunk of 16 KiB); bytes 2 to 9 are how many units
// the console takes of each of its first writes (a byte below 0x80 1 to 128 units, any other
// byte all of them); the rest is the output, any bytes at all. The output goes to the platform in
// pieces, as the console flushes it, each piece offered until the platform has taken it. Every byte
// must be counted as taken, and the console must have shown each character once, in order, each
// line feed as CR LF; only a lead byte at the very end, whose trail byte has not come, is held
// back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform/console_reader.h"
#include "console/platform/cp932.h"
#include "console/platform/fake_windows.h"
#include "console/platform/windows_platform.h"

namespace {

using dankeshi::Console_reader;
using dankeshi::Fake_windows;
using dankeshi::Raw_result;

constexpr char16_t typed_units[] = {
    u'\r',     u'\n',     0x1a,      u'1',      u'y',   u' ',   u'７',     u'は',  // ...
    0xd800,    0xd83d,    0xdbff,    0xdc00,    0xde00, 0xdfff, 0xd7ff,    0xe000,
    u'\u00e9', u'\u00b2', u'\ufffd', u'\uffff', u'\\',  u'~',   u'\u00a5', u'\u203e',
};

constexpr bool is_high_surrogate(char16_t unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}
constexpr bool is_low_surrogate(char16_t unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

std::string encoded(char16_t unit) {
  std::string bytes;
  Fake_windows::encode_cp932(std::u16string_view(&unit, 1), bytes);
  return bytes;
}

// What a code page 932 console in text mode delivers of units, "|" for each end of input: a CR
// LF is a line feed; a surrogate pair, or a surrogate alone, one unmappable byte; Ctrl-Z at the
// start of a line an end of input, and the rest of its line gone.
std::string plain_reading(std::u16string_view units) {
  std::string bytes;
  bool line_start = true;
  bool dropping = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const char16_t next = i + 1 < units.size() ? units[i + 1] : 0;
    if (dropping) {
      dropping = unit != u'\n';
      line_start = !dropping;
    } else if (unit == 0x1a && line_start) {
      bytes += '|';
      dropping = true;
    } else if (unit == u'\r' && next == u'\n') {
      // The line feed goes on alone.
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      bytes += Console_reader::unmappable_byte;
      if (is_high_surrogate(unit) && is_low_surrogate(next)) ++i;
      line_start = false;
    } else {
      bytes += encoded(unit);
      line_start = unit == u'\n';
    }
  }
  return bytes + '|';
}

void fuzz_reading(const std::uint8_t* data, std::size_t size, std::size_t read_size) {
  Fake_windows console;
  std::u16string all;
  std::u16string block;
  for (std::size_t i = 0; i < size; ++i) {
    char16_t unit;
    if (data[i] == 0xff) {
      if (!block.empty()) console.typed(block);
      block.clear();
      continue;
    }
    if (data[i] < 0x40) {
      unit = typed_units[data[i] % std::size(typed_units)];
    } else if (i + 1 < size) {
      unit = static_cast<char16_t>(data[i] << 8 | data[i + 1]);
      ++i;
    } else {
      break;
    }
    block += unit;
    all += unit;
  }
  if (!block.empty()) console.typed(block);

  Console_reader reader;
  std::string bytes;
  std::vector<char> buffer(read_size);
  for (std::size_t reads = 0;; ++reads) {
    if (reads > 4 * size + 16) std::abort();  // the end never came
    const Raw_result result = reader.read(console, buffer.data(), read_size);
    if (result.is_failure() || result.count() > read_size) std::abort();
    bytes.append(buffer.data(), result.count());
    if (result.count() == 0) {
      bytes += '|';
      if (console.input_ends > 0) break;
    }
  }
  if (bytes != plain_reading(all)) std::abort();
}

// What a console shows of output: each line feed as CR LF, each character in one unit of the
// codec; a lead byte at the very end waits.
std::u16string plain_showing(std::string_view output) {
  std::string text;
  for (const char c : output) {
    if (c == '\n') text += '\r';
    text += c;
  }
  text.resize(dankeshi::cp932_whole_length(text.data(), text.size()));
  std::u16string units;
  if (!text.empty()) Fake_windows::decode_cp932(text, units);
  return units;
}

void fuzz_writing(const std::uint8_t* data, std::size_t size, std::size_t piece) {
  if (size < 9) return;
  const std::size_t copies = 1 + data[0] % 16;
  Fake_windows windows;
  Fake_windows::Stream& console = windows.stream(1);
  console.console = true;
  for (std::size_t i = 1; i < 9; ++i) {
    console.limits.push_back(data[i] < 0x80 ? 1 + data[i] : SIZE_MAX);
  }
  const std::string_view text(reinterpret_cast<const char*>(data + 9), size - 9);
  std::string output;
  for (std::size_t i = 0; i < copies; ++i) output += text;

  dankeshi::Windows_platform platform(windows, "");
  for (std::size_t at = 0; at < output.size();) {
    const std::size_t length = std::min(piece, output.size() - at);
    std::size_t written = 0;
    dankeshi::write_all(platform, dankeshi::Out_stream::output, output.substr(at, length), written);
    if (written != length) std::abort();
    at += length;
  }
  if (console.units != plain_showing(output)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  constexpr std::size_t sizes[] = {1, 2, 3, 7, 64, 4096, 20000, 65536};
  const std::size_t step = sizes[(data[0] >> 1) % std::size(sizes)];
  if ((data[0] & 1) == 0) {
    fuzz_reading(data + 1, size - 1, step);
  } else {
    fuzz_writing(data + 1, size - 1, step);
  }
  return 0;
}
