// Converts UTF-8 text to code page 932 through the system's codec (the C library's iconv, or
// Windows' own code page 932 tables on Windows), for the tests and for the tool that writes the
// texts' code page 932 form (dialogue/encode_texts.cpp): the expected screens are written as a
// reader sees them, and the bytes of the texts come from a real codec rather than from tables of
// the program's own. No program includes it.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <stdexcept>
#include <string>
#include <string_view>

namespace dankeshi::testing {

#ifdef _WIN32

inline std::string cp932(std::string_view utf8) {
  const std::string in(utf8);
  if (in.empty()) return in;
  const auto fail = [&in] { return std::runtime_error("not convertible to CP932: " + in); };
  const int in_size = static_cast<int>(in.size());
  const int wide_size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), in_size, nullptr, 0);
  if (wide_size == 0) throw fail();
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), in_size, wide.data(), wide_size);
  BOOL defaulted = FALSE;
  const int out_size = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wide_size,
                                           nullptr, 0, nullptr, &defaulted);
  if (out_size == 0 || defaulted) throw fail();
  std::string out(static_cast<std::size_t>(out_size), '\0');
  WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wide_size, out.data(), out_size,
                      nullptr, nullptr);
  return out;
}

#else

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

#endif

}  // namespace dankeshi::testing
