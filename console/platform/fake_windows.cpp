#include "console/platform/fake_windows.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#ifdef _WIN32
#include "console/platform/platform_windows.h"
#else
#include <iconv.h>

#include <bit>
#include <stdexcept>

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

constexpr const char* utf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion of iconv, from code page to code page.
class Converter {
 public:
  Converter(const char* to, const char* from) : converter_(iconv_open(to, from)) {
    if (converter_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
  }
  ~Converter() { iconv_close(converter_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts the size bytes at in whole into out (room for 8 bytes); false where iconv cannot.
  bool convert(const void* in, std::size_t size, char (&out)[8], std::size_t& out_size) {
    char from[8];
    std::memcpy(from, in, size);
    char* in_ptr = from;
    std::size_t in_left = size;
    char* out_ptr = out;
    std::size_t out_left = sizeof out;
    const bool done =
        iconv(converter_, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1) &&
        in_left == 0;
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    out_size = sizeof out - out_left;
    return done;
  }

 private:
  iconv_t converter_;
};

}  // namespace

// One unit at a time: a unit that iconv refuses becomes the unmappable byte.
Raw_result Fake_windows::encode_cp932(std::u16string_view text, std::string& bytes) {
  Converter converter("CP932", utf16);
  const std::size_t old_size = bytes.size();
  for (const char16_t unit : text) {
    char converted[8];
    std::size_t size = 0;
    if (converter.convert(&unit, sizeof unit, converted, size)) {
      bytes.append(converted, size);
    } else {
      bytes += Console_reader::unmappable_byte;
    }
  }
  return Raw_result::moved(bytes.size() - old_size);
}

// One character at a time: a character that iconv refuses becomes U+FFFD.
Raw_result Fake_windows::decode_cp932(std::string_view text, std::u16string& units) {
  Converter converter(utf16, "CP932");
  units.clear();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = cp932_char_length(text.data() + at, text.size() - at);
    char converted[8];
    std::size_t size = 0;
    if (converter.convert(text.data() + at, length, converted, size)) {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        char16_t unit;
        std::memcpy(&unit, converted + i, 2);
        units += unit;
      }
    } else {
      units += u'\ufffd';
    }
    at += length;
  }
  return Raw_result::moved(units.size());
}

int Fake_windows::errno_of(unsigned long) {
  return EIO;
}

#endif

Fake_windows& Fake_windows::typed(std::u16string units) {
  reads_.push_back({Step::Kind::units, std::move(units)});
  return *this;
}

Fake_windows& Fake_windows::console_input_ends() {
  reads_.push_back({Step::Kind::end, {}});
  return *this;
}

Fake_windows& Fake_windows::read_fails(unsigned long error) {
  reads_.push_back({Step::Kind::failure, {}, error});
  return *this;
}

Fake_windows& Fake_windows::read_runs_out_of_memory() {
  reads_.push_back({Step::Kind::out_of_memory, {}});
  return *this;
}

Raw_result Fake_windows::read_units(char16_t* units, std::size_t size) {
  ++input_reads;
  if (reads_.empty()) return Raw_result::moved(0);
  Step& step = reads_.front();
  switch (step.kind) {
    case Step::Kind::units: {
      const std::size_t count = step.units.size() < size ? step.units.size() : size;
      std::memcpy(units, step.units.data(), count * sizeof(char16_t));
      step.units.erase(0, count);
      if (step.units.empty()) reads_.pop_front();
      return Raw_result::moved(count);
    }
    case Step::Kind::end:
      reads_.pop_front();
      return Raw_result::moved(0);
    case Step::Kind::failure: {
      const unsigned long error = step.error;
      reads_.pop_front();
      return Raw_result::failed(error);
    }
    case Step::Kind::out_of_memory:
      reads_.pop_front();
      throw std::bad_alloc();
  }
  return Raw_result::moved(0);
}

Raw_result Fake_windows::write_file(int fd, const char* data, std::size_t size) {
  Stream& stream = streams_[fd];
  ++stream.writes;
  if (stream.fails_with != 0) return Raw_result::failed(stream.fails_with);
  stream.bytes.append(data, size);
  return Raw_result::moved(size);
}

Raw_result Fake_windows::write_console(int fd, const char16_t* units, std::size_t size) {
  Stream& stream = streams_[fd];
  ++stream.writes;
  if (stream.fails_with != 0) return Raw_result::failed(stream.fails_with);
  std::size_t count = size;
  if (!stream.limits.empty()) {
    if (stream.limits.front() < count) count = stream.limits.front();
    stream.limits.pop_front();
  }
  stream.units.append(units, count);
  return Raw_result::moved(count);
}

}  // namespace dankeshi
