// Converts UTF-8 test expectations to code page 932 through the C library's iconv, so that the
// expected screens in the tests are written as a reader sees them and the bytes come from a
// real codec rather than from the program's own tables.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace dankeshi::testing {

inline std::string cp932(std::string_view utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
  std::string in(utf8);
  std::string out(in.size() * 2 + 16, '\0');
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || in_left != 0) {
    throw std::runtime_error("not convertible to CP932: " + in);
  }
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace dankeshi::testing
