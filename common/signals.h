// Signals: the exceptions that carry failures and early outcomes through the calculator (the
// dialogue's own outcomes are in dialogue/signals.h).
//
// Every signal derives from Signal, whose what() is the description the fatal stop prints:
// End_of_file, Failure("int_of_string"), Sys_error("No space left on device") and so on.
// Handlers recognise a Failure by comparing text() for exact equality.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace dankeshi {

class Signal : public std::exception {
 public:
  const char* what() const noexcept override { return description_.c_str(); }

 protected:
  explicit Signal(std::string description) : description_(std::move(description)) {}

 private:
  std::string description_;
};

// A computation that cannot give a result; text() names what failed.
class Failure : public Signal {
 public:
  explicit Failure(std::string text)
      : Signal("Failure(\"" + text + "\")"), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Standard input has no byte left.
class End_of_file : public Signal {
 public:
  End_of_file() : Signal("End_of_file") {}
};

// A read or write of a standard stream failed; text() is the platform's error text.
class Sys_error : public Signal {
 public:
  explicit Sys_error(std::string text)
      : Signal("Sys_error(\"" + text + "\")"), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace dankeshi
