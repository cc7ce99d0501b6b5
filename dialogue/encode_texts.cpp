// Rewrites the code page 932 form of every text in a texts.h from its readable form, through the
// system's codec (console/platform/cp932_codec.h, as the test of the texts), so that changing a
// text is one edit of its readable form and one command:
//
//   encode_texts dialogue/texts.h   (cmake --build build --target texts runs it, then clang-format)
//
// A text is `Text name{readable, cp932}`, each form one string literal or several in a row.
// Everything else in the file is left as it is. Exits with status 1, the file untouched, on a
// text it cannot read or convert.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/platform/cp932.h"
#include "console/platform/cp932_codec.h"

namespace {

[[noreturn]] void refuse(const std::string& why) {
  throw std::runtime_error(why);
}

bool is_space(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads the string literals in a row from at on, spaces between them, and returns their bytes
// joined; at ends after the last one. The escapes read are \n, \" and \\, all that a readable
// form holds; any other stays as it is written, or where readable is set, is refused.
std::string read_literals(std::string_view source, std::size_t& at, bool readable) {
  std::string bytes;
  for (;;) {
    while (at < source.size() && is_space(source[at])) ++at;
    if (at == source.size() || source[at] != '"') break;
    for (++at; at < source.size() && source[at] != '"'; ++at) {
      if (source[at] == '\\' && at + 1 < source.size()) {
        const char escaped = source[++at];
        if (escaped == 'n') {
          bytes += '\n';
        } else {
          if (escaped != '"' && escaped != '\\') {
            if (readable) refuse("an escape that a readable form does not hold");
            bytes += '\\';
          }
          bytes += escaped;
        }
      } else {
        bytes += source[at];
      }
    }
    if (at == source.size()) refuse("a string literal without its end");
    ++at;
  }
  if (bytes.empty()) refuse("no string literal where a text was expected");
  return bytes;
}

// Returns bytes as one string literal: both bytes of a double-byte character as \x, a character
// of one byte as it stands where it is printable ASCII. A hex digit after a \x starts a literal
// of its own, as it would otherwise continue the escape.
std::string literal_of(std::string_view bytes) {
  std::string literal = "\"";
  bool after_hex = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = dankeshi::cp932_char_length(bytes.data() + at, bytes.size() - at);
    const char c = bytes[at];
    const auto byte = static_cast<unsigned char>(c);
    if (length == 1 && byte >= 0x20 && byte < 0x7f) {
      if (after_hex && is_hex_digit(c)) literal += "\" \"";
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
      after_hex = false;
    } else if (length == 1 && c == '\n') {
      literal += "\\n";
      after_hex = false;
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(bytes[at + i]));
        literal += hex;
      }
      after_hex = true;
    }
    at += length;
  }
  return literal + "\"";
}

// Returns source with the cp932 form of every text encoded anew from its readable form.
std::string encode_texts(std::string_view source) {
  constexpr std::string_view marker = "constexpr Text ";
  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = source.find(marker); at != std::string_view::npos;
       at = source.find(marker, at)) {
    const std::size_t brace = source.find('{', at);
    if (brace == std::string_view::npos) refuse("a text without its {");
    const std::string name(source.substr(at + marker.size(), brace - at - marker.size()));
    at = brace + 1;
    try {
      const std::string readable = read_literals(source, at, true);
      if (at == source.size() || source[at] != ',') refuse("no , after the readable form");
      ++at;
      while (at < source.size() && is_space(source[at])) ++at;
      const std::size_t cp932_begin = at;
      read_literals(source, at, false);
      if (at == source.size() || source[at] != '}') refuse("no } after the code page 932 form");
      result.append(source.substr(copied, cp932_begin - copied));
      result += literal_of(dankeshi::testing::cp932(readable));
      copied = at;
    } catch (const std::exception& error) {
      refuse(name + ": " + error.what());
    }
  }
  result.append(source.substr(copied));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: encode_texts TEXTS_H\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream source;
    if (!(source << in.rdbuf())) refuse(std::string("cannot read ") + argv[1]);
    const std::string encoded = encode_texts(source.str());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!(out << encoded << std::flush)) refuse(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "encode_texts: " << error.what() << "\n";
    return 1;
  }
}
