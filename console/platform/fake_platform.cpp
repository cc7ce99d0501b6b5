/*
 * Replays two scripts of steps, one for standard input and one for standard output. The builder
 * methods queue steps at the back and return the object, so calls chain; read_input and write take
 * them from the front, in the order queued. Standard error has no script, only one stored error
 * number, so writing to it uses up no step meant for standard output.
 */
#include "console/platform/fake_platform.h"

#include <cstring>

namespace dankeshi {

Fake_platform& Fake_platform::input(std::string bytes) {
  reads_.push_back({Step::Kind::bytes, std::move(bytes)});
  return *this;
}

Fake_platform& Fake_platform::end_of_input() {
  reads_.push_back({Step::Kind::end, {}});
  return *this;
}

Fake_platform& Fake_platform::read_interrupted() {
  reads_.push_back({Step::Kind::interrupted, {}});
  return *this;
}

Fake_platform& Fake_platform::read_fails(int error) {
  reads_.push_back({Step::Kind::failure, {}, 0, error});
  return *this;
}

Fake_platform& Fake_platform::write_takes(std::size_t at_most) {
  // With at_most 0 the write reports done with no bytes, which write_some turns into a Sys_error.
  writes_.push_back({Step::Kind::bytes, {}, at_most});
  return *this;
}

Fake_platform& Fake_platform::write_interrupted() {
  writes_.push_back({Step::Kind::interrupted, {}});
  return *this;
}

Fake_platform& Fake_platform::write_fails(int error) {
  writes_.push_back({Step::Kind::failure, {}, 0, error});
  return *this;
}

Fake_platform& Fake_platform::error_stream_fails(int error) {
  error_stream_error_ = error;
  return *this;
}

Io_result Fake_platform::read_input(char* buffer, std::size_t size) {
  ++read_requests;
  if (reads_.empty()) return Io_result::done(0);
  Step& step = reads_.front();
  switch (step.kind) {
    case Step::Kind::bytes: {
      // What does not fit stays in the same step: "abcdef" read with size 4 gives "abcd", and the
      // next read gives "ef". An empty step moves 0 bytes, so it reads as the end of input.
      const std::size_t count = step.bytes.size() < size ? step.bytes.size() : size;
      std::memcpy(buffer, step.bytes.data(), count);
      step.bytes.erase(0, count);
      if (step.bytes.empty()) reads_.pop_front();
      return Io_result::done(count);
    }
    case Step::Kind::end:
      reads_.pop_front();
      return Io_result::done(0);
    case Step::Kind::interrupted:
      reads_.pop_front();
      return Io_result::interrupted();
    case Step::Kind::failure: {
      // Copied before pop_front destroys the step that the reference names.
      const int error = step.error;
      reads_.pop_front();
      return Io_result::failed(error);
    }
  }
  return Io_result::done(0);
}

Io_result Fake_platform::write(Out_stream stream, const char* data, std::size_t size) {
  if (stream == Out_stream::error) {
    ++error_writes;
    if (error_stream_error_ != 0) return Io_result::failed(error_stream_error_);
    error_output.append(data, size);
    return Io_result::done(size);
  }
  ++output_writes;
  std::size_t count = size;
  if (!writes_.empty()) {
    const Step step = writes_.front();
    writes_.pop_front();
    if (step.kind == Step::Kind::interrupted) return Io_result::interrupted();
    if (step.kind == Step::Kind::failure) return Io_result::failed(step.error);
    // A limit above size changes nothing, but its step is spent all the same.
    if (step.at_most < count) count = step.at_most;
  }
  output.append(data, count);
  return Io_result::done(count);
}

std::string Fake_platform::error_text(int error) {
  return std::strerror(error);
}

void Fake_platform::end_process(int status) {
  throw Fake_exit{status};
}

}  // namespace dankeshi
