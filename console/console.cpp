#include "console/console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dankeshi {
namespace {

constexpr std::size_t input_capacity = 64 * 1024;

}  // namespace

Console::Console(Platform& platform)
    : platform_(platform),
      strip_cr_(platform.input_line_ends() == Line_ends::as_sent),
      input_(new char[input_capacity]),
      input_capacity_(input_capacity),
      output_(new char[output_capacity]) {}

std::string_view Console::receive_line() {
  for (;;) {
    std::size_t received = receive();
    if (received == 0) {
      if (input_begin_ == input_end_) throw End_of_file();
      // The input ended inside a line: ask once more before taking it as the last line, since
      // a console may still deliver bytes that continue it.
      received = receive();
      if (received == 0) {
        const std::string_view line(input_.get() + input_begin_, input_end_ - input_begin_);
        input_begin_ = input_end_;
        return line;
      }
    }
    // Only the bytes just received are new: those before them hold no line feed.
    const char* const fresh = input_.get() + input_end_ - received;
    if (const void* found = std::memchr(fresh, '\n', received)) {
      return take_line(static_cast<const char*>(found) - input_.get());
    }
  }
}

std::size_t Console::receive() {
  const std::size_t pending = input_end_ - input_begin_;
  if (input_begin_ > 0) {
    std::memmove(input_.get(), input_.get() + input_begin_, pending);
    input_begin_ = 0;
    input_end_ = pending;
  }
  if (input_end_ == input_capacity_) {
    // The line fills the buffer: twice the room, so that gathering a long line stays linear.
    std::unique_ptr<char[]> larger(new char[2 * input_capacity_]);
    std::memcpy(larger.get(), input_.get(), input_end_);
    input_ = std::move(larger);
    input_capacity_ *= 2;
  }
  const std::size_t received =
      read_block(platform_, input_.get() + input_end_, input_capacity_ - input_end_);
  input_end_ += received;
  return received;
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

std::string_view Console::read_answer(Question question) {
  const Question asked = question_;
  question_ = question;
  const std::string_view answer = read_line();
  question_ = asked;
  return answer;
}

void Console::print_endline(std::string_view text) {
  append(text);
  append("\n");
  flush();
}

void Console::printf_piecewise(const Format& format, std::span<const Int31> values) {
  const std::size_t fields = std::min(format.fields_, values.size());
  const std::string_view text = format.text_;
  std::size_t from = 0;  // the first byte of the format not yet written
  for (std::size_t field = 0; field < fields; ++field) {
    append(text.substr(from, format.field_at_[field] - from));
    char digits[max_decimal_length];
    append(std::string_view(digits, write_decimal(digits, values[field]) - digits));
    from = format.field_at_[field] + 2;
  }
  append(text.substr(from));
}

void Console::write_rest(std::size_t taken) {
  output_begin_ += taken;
  write_all(platform_, Out_stream::output, {output_.get(), output_size_}, output_begin_);
  output_begin_ = output_size_ = 0;
}

void Console::exit(int status) {
  end(status, {});
}

void Console::fatal_stop(std::string_view description) {
  char message[max_fatal_message];
  description = description.substr(0, max_description);
  std::memcpy(message, fatal_prefix.data(), fatal_prefix.size());
  std::memcpy(message + fatal_prefix.size(), description.data(), description.size());
  const std::size_t size = fatal_prefix.size() + description.size() + 1;
  message[size - 1] = '\n';
  end(fatal_status, {message, size});
}

void Console::end(int status, std::string_view last_words) {
  try {
    flush();
  } catch (const Sys_error&) {
    // Standard output is broken; the process ends with its status all the same.
  }
  // Nothing of the console is held any more when the process ends.
  input_.reset();
  output_.reset();
  input_capacity_ = input_begin_ = input_end_ = 0;
  output_begin_ = output_size_ = 0;
  try {
    std::size_t written = 0;
    write_all(platform_, Out_stream::error, last_words, written);
  } catch (const Sys_error&) {
    // Nowhere is left to report it.
  }
  platform_.end_process(status);
  std::abort();  // end_process does not return
}

}  // namespace dankeshi
