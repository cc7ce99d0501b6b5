// A fault injector for the real program, loaded with LD_PRELOAD: it wraps read(2) on standard
// input and write(2) on standard output and error, and disturbs them as its environment says.
// Every other descriptor passes through untouched.
//
//   DANKESHI_FAULT_INTERRUPT=1       every other call on fds 0-2 fails with EINTR, doing nothing
//   DANKESHI_FAULT_READ_CAP=N        a read delivers at most N bytes
//   DANKESHI_FAULT_WRITE_CAP=N       a write takes at most N bytes
//   DANKESHI_FAULT_READ_FAIL_FROM=N  the Nth read of standard input and every later one fail
//                                    with EIO; after 100 such failures the process is ended
//                                    with status 125, so that a program that keeps reading a
//                                    broken stream cannot hang its test
//   DANKESHI_FAULT_REPORT=PATH       at exit, writes what was done to PATH as one line:
//                                    "reads=R writes=W interrupted=I shortened=S failed=F"
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Read = ssize_t (*)(int, void*, size_t);
using Write = ssize_t (*)(int, const void*, size_t);

constexpr long spin_limit = 100;
constexpr int spin_status = 125;

struct Settings {
  bool interrupt = false;
  size_t read_cap = 0;      // 0: no cap
  size_t write_cap = 0;     // 0: no cap
  long read_fail_from = 0;  // 0: no failure
  const char* report = nullptr;
};

struct Counts {
  long reads = 0;   // read calls on standard input, disturbed or not
  long writes = 0;  // write calls on standard output and error, disturbed or not
  long interrupted = 0;
  long shortened = 0;
  long failed = 0;
  long calls = 0;  // every call on fds 0-2, for the alternation of interruptions
};

Settings settings;
Counts counts;
bool ready = false;
Read real_read = nullptr;
Write real_write = nullptr;

size_t number_of(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoul(text, nullptr, 10) : 0;
}

void set_up() {
  if (ready) return;
  real_read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  real_write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  settings.interrupt = number_of("DANKESHI_FAULT_INTERRUPT") != 0;
  settings.read_cap = number_of("DANKESHI_FAULT_READ_CAP");
  settings.write_cap = number_of("DANKESHI_FAULT_WRITE_CAP");
  settings.read_fail_from = static_cast<long>(number_of("DANKESHI_FAULT_READ_FAIL_FROM"));
  settings.report = std::getenv("DANKESHI_FAULT_REPORT");
  ready = true;
}

// Tells whether this call on a standard stream is one to interrupt.
bool interrupt_now() {
  ++counts.calls;
  if (!settings.interrupt || counts.calls % 2 == 0) return false;
  ++counts.interrupted;
  return true;
}

[[gnu::destructor]] void write_report() {
  if (!ready || settings.report == nullptr) return;
  const int fd = open(settings.report, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  char line[160];
  const int length = std::snprintf(
      line, sizeof line, "reads=%ld writes=%ld interrupted=%ld shortened=%ld failed=%ld\n",
      counts.reads, counts.writes, counts.interrupted, counts.shortened, counts.failed);
  if (length > 0) real_write(fd, line, static_cast<size_t>(length));
  close(fd);
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  set_up();
  if (fd != STDIN_FILENO) return real_read(fd, buffer, size);
  ++counts.reads;
  if (settings.read_fail_from > 0 && counts.reads >= settings.read_fail_from) {
    if (++counts.failed > spin_limit) {
      write_report();
      _exit(spin_status);
    }
    errno = EIO;
    return -1;
  }
  if (interrupt_now()) {
    errno = EINTR;
    return -1;
  }
  if (settings.read_cap > 0 && size > settings.read_cap) {
    size = settings.read_cap;
    ++counts.shortened;
  }
  return real_read(fd, buffer, size);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  set_up();
  if (fd != STDOUT_FILENO && fd != STDERR_FILENO) return real_write(fd, data, size);
  ++counts.writes;
  if (interrupt_now()) {
    errno = EINTR;
    return -1;
  }
  if (settings.write_cap > 0 && size > settings.write_cap) {
    size = settings.write_cap;
    ++counts.shortened;
  }
  return real_write(fd, data, size);
}
