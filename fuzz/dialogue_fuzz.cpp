// Fuzzes the whole dialogue in-process over the fake platform, with the input as standard input.
//
// Layout of an input: byte 0 chooses the kind of run, bytes 1-4 seed the steering of the reads
// and writes, the rest is standard input. Kinds (byte 0 modulo 3):
//   0  the input in one block;
//   1  the input in pieces, with interrupted reads and interrupted and partial writes: the run
//      must equal the one-block run byte for byte;
//   2  faults as well: failed reads and writes, early ends of input, a failing standard error.
// Bit 2 of byte 0 turns on the platform's text mode (CR LF already turned into a line feed).
//
// Every run must end with status 0 or 2; standard error must be empty or hold exactly one
// "Fatal error: exception End_of_file" or "... Sys_error(...)" line; and standard output must be
// made of the dialogue's own lines only, every number in them an Int31 written without leading
// zeros. A crash, hang or leak is found by libFuzzer and the sanitizers.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/platform/fake_platform.h"
#include "dialogue/dialogue.h"
#include "dialogue/texts.h"

namespace {

using dankeshi::Fake_platform;
using dankeshi::Line_ends;

struct Session {
  std::string output;
  std::string error;
  int status = -1;
};

Session run_on(Fake_platform& platform) {
  Session session;
  {
    dankeshi::Console console(platform);
    session.status = dankeshi::exit_status_of([&] { dankeshi::run(console); });
  }
  session.output = platform.output;
  session.error = platform.error_output;
  return session;
}

// A small generator for the steering, so that one input always steers the same way.
class Steering {
 public:
  explicit Steering(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next(std::uint32_t bound) {
    state_ += 0x9e3779b97f4a7c15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) % bound);
  }

 private:
  std::uint64_t state_;
};

// The shape of one line of output: literal pieces with a number between each two.
struct Shape {
  std::vector<std::string_view> pieces;
};

std::vector<Shape> shapes_of_every_line() {
  std::vector<Shape> shapes;
  for (const dankeshi::texts::Text* text : dankeshi::texts::all) {
    std::string_view bytes = text->cp932;
    if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);  // the formats
    Shape shape;
    for (std::size_t field; (field = bytes.find("%d")) != std::string_view::npos;) {
      shape.pieces.push_back(bytes.substr(0, field));
      bytes.remove_prefix(field + 2);
    }
    shape.pieces.push_back(bytes);
    shapes.push_back(shape);
  }
  return shapes;
}

// Reads a decimal Int31 at the start of line, in the form printf writes it: "-" only before a
// digit other than 0, no leading zero. Returns the bytes it took, or 0. A number cut short at
// the end of a partial line is taken as far as it goes.
std::size_t number_at(std::string_view line, bool partial) {
  std::size_t i = 0;
  if (i < line.size() && line[i] == '-') ++i;
  const std::size_t first = i;
  std::int64_t value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    value = value * 10 + (line[i] - '0');
    if (value > std::int64_t{1} << 30) std::abort();  // no Int31 has this many digits
    ++i;
  }
  if (i == first) return partial && i == line.size() ? i : 0;
  if (line[first] == '0' && (i - first > 1 || first == 1)) std::abort();  // "007" or "-0"
  const std::int64_t signed_value = first == 1 ? -value : value;
  if (signed_value < dankeshi::int31_min || signed_value > dankeshi::int31_max) std::abort();
  return i;
}

// Tells whether line has shape; a partial line (the end of an output cut short) need only be
// the beginning of one.
bool fits(std::string_view line, const Shape& shape, bool partial) {
  for (std::size_t p = 0; p < shape.pieces.size(); ++p) {
    if (partial && line.empty()) return true;
    if (p > 0) {
      const std::size_t taken = number_at(line, partial);
      if (taken == 0) return false;
      line.remove_prefix(taken);
      if (partial && line.empty()) return true;
    }
    const std::string_view piece = shape.pieces[p];
    if (partial && line.size() < piece.size()) return piece.substr(0, line.size()) == line;
    if (line.substr(0, piece.size()) != piece) return false;
    line.remove_prefix(piece.size());
  }
  return line.empty();
}

void check_output(std::string_view output, bool may_be_cut_short) {
  static const std::vector<Shape> shapes = shapes_of_every_line();
  while (!output.empty()) {
    const std::size_t end = output.find('\n');
    const bool partial = end == std::string_view::npos;
    if (partial && !may_be_cut_short) std::abort();  // every line the dialogue writes ends
    const std::string_view line = output.substr(0, partial ? output.size() : end);
    bool known = false;
    for (const Shape& shape : shapes) known = known || fits(line, shape, partial);
    if (!known) std::abort();
    output.remove_prefix(partial ? output.size() : end + 1);
  }
}

void check_ending(const Session& session, bool error_stream_fails) {
  if (session.status == 0) {
    if (!session.error.empty()) std::abort();
    return;
  }
  if (session.status != 2) std::abort();
  if (error_stream_fails) {
    if (!session.error.empty()) std::abort();
    return;
  }
  const std::string_view error = session.error;
  constexpr std::string_view head = "Fatal error: exception ";
  if (error == std::string(head) + "End_of_file\n") return;
  constexpr std::string_view sys_error = "Sys_error(\"";
  if (error.substr(0, head.size()) != head) std::abort();
  const std::string_view rest = error.substr(head.size());
  if (rest.substr(0, sys_error.size()) != sys_error || rest.size() < sys_error.size() + 3 ||
      rest.substr(rest.size() - 3) != "\")\n" || rest.find('\n') != rest.size() - 1) {
    std::abort();
  }
}

constexpr int errors[] = {EIO, ENOSPC, EPIPE, EBADF, EISDIR};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const unsigned kind = data[0] % 3;
  const bool text_mode = (data[0] & 4) != 0;
  std::uint32_t seed = 0;
  std::memcpy(&seed, data + 1, 4);
  const std::string input(reinterpret_cast<const char*>(data + 5), size - 5);
  Steering steer(seed);

  const Line_ends line_ends = text_mode ? Line_ends::text_mode : Line_ends::as_sent;
  Fake_platform whole(line_ends);
  whole.input(input);
  const Session undisturbed = run_on(whole);
  check_ending(undisturbed, false);
  check_output(undisturbed.output, false);
  if (kind == 0) return 0;

  Fake_platform platform(line_ends);
  bool faults = false;
  bool error_stream_fails = false;
  for (std::size_t at = 0; at < input.size();) {
    const std::uint32_t choice = steer.next(16);
    if (choice == 0) {
      platform.read_interrupted();
    } else if (kind == 2 && choice == 1) {
      platform.read_fails(errors[steer.next(std::size(errors))]);
      faults = true;
    } else if (kind == 2 && choice == 2) {
      platform.end_of_input();
      faults = true;
    } else {
      const std::size_t piece = 1 + steer.next(choice < 8 ? 4 : 64);
      platform.input(input.substr(at, piece));
      at += piece;
    }
  }
  for (int i = 0, writes = static_cast<int>(steer.next(64)); i < writes; ++i) {
    const std::uint32_t choice = steer.next(16);
    if (choice == 0) {
      platform.write_interrupted();
    } else if (kind == 2 && choice == 1) {
      platform.write_fails(errors[steer.next(std::size(errors))]);
      faults = true;
    } else {
      platform.write_takes(1 + steer.next(choice < 8 ? 3 : 100));
    }
  }
  if (kind == 2 && steer.next(8) == 0) {
    platform.error_stream_fails(EPIPE);
    error_stream_fails = true;
  }
  const Session disturbed = run_on(platform);
  check_ending(disturbed, error_stream_fails);
  if (!faults && !error_stream_fails) {
    // Interruptions and partial calls are invisible.
    if (disturbed.output != undisturbed.output || disturbed.error != undisturbed.error ||
        disturbed.status != undisturbed.status) {
      std::abort();
    }
    return 0;
  }
  check_output(disturbed.output, true);
  return 0;
}
