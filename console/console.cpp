#include "console/console.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace dankeshi {
namespace {

constexpr std::size_t input_capacity = 64 * 1024;
constexpr std::size_t output_capacity = 64 * 1024;
constexpr int fatal_status = 2;

// Hands data to a stream until all of it is taken; written counts what was, even on a throw.
void write_all(Platform& platform, Out_stream stream, std::string_view data, std::size_t& written) {
  while (written < data.size()) {
    written += write_some(platform, stream, data.data() + written, data.size() - written);
  }
}

}  // namespace

Console::Console(Platform& platform)
    : platform_(platform),
      strip_cr_(platform.keeps_cr_before_lf()),
      input_(new char[input_capacity]),
      output_(new char[output_capacity]) {}

std::string Console::read_line() {
  flush();
  std::string line;
  for (;;) {
    const char* begin = input_.get() + input_begin_;
    const std::size_t pending = input_end_ - input_begin_;
    if (const void* found = std::memchr(begin, '\n', pending)) {
      const std::size_t length = static_cast<const char*>(found) - begin;
      line.append(begin, length);
      input_begin_ += length + 1;
      if (strip_cr_ && !line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    line.append(begin, pending);
    input_begin_ = input_end_ = 0;
    std::size_t received = read_block(platform_, input_.get(), input_capacity);
    if (received == 0) {
      if (line.empty()) throw End_of_file();
      // The input ended inside a line: ask once more before taking it as the last line, since
      // a console may still deliver bytes that continue it.
      received = read_block(platform_, input_.get(), input_capacity);
      if (received == 0) return line;
    }
    input_end_ = received;
  }
}

void Console::append(std::string_view bytes) {
  while (output_size_ + bytes.size() > output_capacity) {
    const std::size_t room = output_capacity - output_size_;
    std::memcpy(output_.get() + output_size_, bytes.data(), room);
    output_size_ += room;
    bytes.remove_prefix(room);
    flush();
  }
  std::memcpy(output_.get() + output_size_, bytes.data(), bytes.size());
  output_size_ += bytes.size();
}

void Console::print_endline(std::string_view text) {
  append(text);
  append("\n");
  flush();
}

void Console::printf(std::string_view format, std::initializer_list<Int31> values) {
  for (const Int31 value : values) {
    const std::size_t field = format.find("%d");
    if (field == std::string_view::npos) break;
    append(format.substr(0, field));
    char digits[16];
    const auto converted = std::to_chars(digits, digits + sizeof digits, value);
    append(std::string_view(digits, converted.ptr - digits));
    format.remove_prefix(field + 2);
  }
  append(format);
}

void Console::flush() {
  std::size_t written = 0;
  try {
    write_all(platform_, Out_stream::output, {output_.get(), output_size_}, written);
  } catch (...) {
    // What the platform did not take stays pending.
    std::memmove(output_.get(), output_.get() + written, output_size_ - written);
    output_size_ -= written;
    throw;
  }
  output_size_ = 0;
}

void Console::exit(int status) {
  try {
    flush();
  } catch (const Sys_error&) {
    // The process ends with its status all the same.
  }
  platform_.exit_process(status);
  std::abort();  // exit_process does not return
}

void Console::fatal_stop(std::string_view description) {
  try {
    flush();
  } catch (const Sys_error&) {
    // Standard output is broken; the message still goes to standard error.
  }
  std::string message = "Fatal error: exception ";
  message.append(description);
  message.append("\n");
  try {
    std::size_t written = 0;
    write_all(platform_, Out_stream::error, message, written);
  } catch (const Sys_error&) {
    // Nowhere is left to report it.
  }
  platform_.exit_process(fatal_status);
  std::abort();  // exit_process does not return
}

}  // namespace dankeshi
