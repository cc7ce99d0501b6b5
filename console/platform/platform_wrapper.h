// A platform that passes every request on to another one, so that a test double derived from it
// overrides only what it changes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

#include "console/platform/platform.h"

namespace dankeshi {

class Platform_wrapper : public Platform {
 public:
  explicit Platform_wrapper(Platform& target)
      : Platform(target.input_line_ends()), target_(target) {}

  Io_result read_input(char* buffer, std::size_t size) override {
    return target_.read_input(buffer, size);
  }
  Io_result write(Out_stream stream, const char* data, std::size_t size) override {
    return target_.write(stream, data, size);
  }
  std::string error_text(int error) override { return target_.error_text(error); }
  [[noreturn]] void end_process(int status) override {
    target_.end_process(status);
    std::abort();  // end_process does not return
  }

 private:
  Platform& target_;
};

}  // namespace dankeshi
