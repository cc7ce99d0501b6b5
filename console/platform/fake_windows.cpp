/*
 * Answers a console's reads from a queue of steps and records what is written to each stream, with
 * a real codec between UTF-16 and code page 932. On Windows the codec calls go to the platform's
 * own functions; elsewhere a small iconv wrapper does the work and puts a substitute for each
 * character that iconv refuses. Reads consume the queue from the front, while writes look up their
 * stream by file descriptor and follow that stream's failure and limits. The public counters go up
 * as requests arrive, so failed requests count too.
 */
#include "console/platform/fake_windows.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include "console/platform/platform_windows.h"
#else
#include <iconv.h>

#include <bit>

#include "console/platform/cp932.h"
#endif

namespace dankeshi {

#ifdef _WIN32

Raw_result Fake_windows::encode_cp932(std::u16string_view text, std::string& bytes) {
  return windows::encode_cp932(text, bytes);
}

Raw_result Fake_windows::decode_cp932(std::string_view text, std::u16string& units) {
  return windows::decode_cp932(text, units);
}

int Fake_windows::errno_of(unsigned long error) {
  return windows::errno_of(error);
}

#else

namespace {

// Naming the byte order makes iconv's bytes match char16_t in memory and keeps a byte order mark
// out of the output.
constexpr const char* utf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// A conversion of iconv from one code page to another, kept for every text.
class Converter {
 public:
  Converter(const char* to, const char* from) : converter_(iconv_open(to, from)) {
    if (converter_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
  }
  ~Converter() { iconv_close(converter_); }
  // A copy would close the same iconv descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends the conversion of the size bytes at in to out. Each character that iconv refuses
  // becomes substitute, its bytes told by length_at(where, left).
  template <typename Length_at>
  void convert(const char* in, std::size_t size, std::string& out, std::string_view substitute,
               Length_at length_at) {
    char* in_ptr = const_cast<char*>(in);
    std::size_t in_left = size;
    while (in_left > 0) {
      const std::size_t old_size = out.size();
      // Room for the widest growth, one byte of code page 932 becoming a two-byte unit: 3 bytes
      // left get 14 bytes of room and need at most 6.
      out.resize(old_size + 2 * in_left + 8);
      char* out_ptr = out.data() + old_size;
      std::size_t out_left = out.size() - old_size;
      const bool done =
          iconv(converter_, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1);
      // Read before resize or anything else can change errno.
      const int error = errno;
      // Drops the unused room, so that the substitute or the next round's output follows directly
      // on the converted bytes.
      out.resize(out.size() - out_left);
      // After success in_left is 0 and the loop ends; after E2BIG the next round goes on from
      // in_ptr with fresh room.
      if (done || error == E2BIG) continue;
      out += substitute;
      // iconv leaves in_ptr at the start of the refused character. The length must be at least 1,
      // or the loop would never end, and at most in_left, or the subtraction would wrap.
      const std::size_t skipped = length_at(in_ptr, in_left);
      in_ptr += skipped;
      in_left -= skipped;
    }
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  }

 private:
  iconv_t converter_;
};

}  // namespace

// A unit that iconv refuses becomes the unmappable byte.
Raw_result Fake_windows::encode_cp932(std::u16string_view text, std::string& bytes) {
  // Opened at the first call and kept for later ones, which is why convert returns it to its
  // initial state at its end.
  static Converter converter("CP932", utf16);
  const std::size_t old_size = bytes.size();
  converter.convert(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t),
                    bytes, std::string_view(&Console_reader::unmappable_byte, 1),
                    [](const char*, std::size_t) { return sizeof(char16_t); });
  return Raw_result::moved(bytes.size() - old_size);
}

// A character that iconv refuses becomes U+FFFD.
Raw_result Fake_windows::decode_cp932(std::string_view text, std::u16string& units) {
  static Converter converter(utf16, "CP932");
  constexpr char16_t replacement = u'\ufffd';
  std::string bytes;
  converter.convert(text.data(), text.size(), bytes,
                    std::string_view(reinterpret_cast<const char*>(&replacement), 2),
                    [](const char* at, std::size_t left) { return cp932_char_length(at, left); });
  // The result replaces whatever units held, whereas encode_cp932 appends to its bytes. Every
  // character and substitute is made of two-byte units, so the division leaves no remainder.
  units.resize(bytes.size() / sizeof(char16_t));
  std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
  return Raw_result::moved(units.size());
}

int Fake_windows::errno_of(unsigned long) {
  return EIO;
}

#endif

Raw_result Fake_windows::encode(std::u16string_view text, std::string& bytes) {
  ++encodings;
  for (const char16_t unit : text) {
    // The encoder skips one unit at a time, so a refused surrogate pair would come out as two
    // unmappable bytes instead of one.
    if (unit >= 0xd800 && unit <= 0xdfff) throw std::logic_error("a surrogate to encode");
  }
  return encode_cp932(text, bytes);
}

Raw_result Fake_windows::read_units(char16_t* units, std::size_t size) {
  ++input_reads;
  if (reads_.empty()) {
    // A spent script counts as an end just as an end step does; an empty units step also moves 0
    // but is not counted here.
    ++input_ends;
    return Raw_result::moved(0);
  }
  Step& step = reads_.front();
  switch (step.kind) {
    case Step::Kind::units: {
      // Units beyond size stay in the step for the next read, so one typed line may answer several
      // reads.
      const std::size_t count = step.units.size() < size ? step.units.size() : size;
      std::memcpy(units, step.units.data(), count * sizeof(char16_t));
      step.units.erase(0, count);
      if (step.units.empty()) reads_.pop_front();
      return Raw_result::moved(count);
    }
    case Step::Kind::end:
      reads_.pop_front();
      ++input_ends;
      return Raw_result::moved(0);
    case Step::Kind::failure: {
      const unsigned long error = step.error;
      reads_.pop_front();
      return Raw_result::failed(error);
    }
    case Step::Kind::out_of_memory:
      // Popped before the throw, so that a read after the exception goes on with the next step.
      reads_.pop_front();
      throw std::bad_alloc();
  }
  return Raw_result::moved(0);
}

Raw_result Fake_windows::write_file(int fd, const char* data, std::size_t size) {
  // fd is used as the index into the three streams without a check, so it must be from 0 to 2.
  Stream& stream = streams_[fd];
  ++stream.writes;
  if (stream.fails_with != 0) return Raw_result::failed(stream.fails_with);
  stream.bytes.append(data, size);
  return Raw_result::moved(size);
}

Raw_result Fake_windows::write_console(int fd, const char16_t* units, std::size_t size) {
  Stream& stream = streams_[fd];
  ++stream.writes;
  // Tested before the limits, so a failing write uses none of them up.
  if (stream.fails_with != 0) return Raw_result::failed(stream.fails_with);
  std::size_t count = size;
  if (!stream.limits.empty()) {
    // With limits 2 and 5, two writes of 4 units take 2 and then 4; each write spends one limit,
    // even one that cuts nothing.
    if (stream.limits.front() < count) count = stream.limits.front();
    stream.limits.pop_front();
  }
  stream.units.append(units, count);
  return Raw_result::moved(count);
}

}  // namespace dankeshi
