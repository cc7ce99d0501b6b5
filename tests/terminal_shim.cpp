// Standard input as a terminal delivers a player's lines, for the real program, loaded with
// LD_PRELOAD: a read of standard input returns at most one line, and that line is echoed to
// standard output as the terminal would show it. The page runs the dialogue the same way, so
// the program's standard output with this shim is the page's screen (web/tests/differential.mjs).
// Every other descriptor passes through untouched.
#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

namespace {

using Read = ssize_t (*)(int, void*, size_t);
using Write = ssize_t (*)(int, const void*, size_t);

Read real_read() {
  static const Read read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  return read;
}

Write real_write() {
  static const Write write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  return write;
}

// Writes all of size bytes to standard output; false if that fails.
bool echo(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t taken = real_write()(STDOUT_FILENO, data, size);
    if (taken < 0 && errno == EINTR) continue;
    if (taken <= 0) return false;
    data += taken;
    size -= static_cast<size_t>(taken);
  }
  return true;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  if (fd != STDIN_FILENO) return real_read()(fd, buffer, size);
  // A byte at a time, so that nothing past the line feed is taken from the pipe: slow, and
  // only for tests.
  char* const bytes = static_cast<char*>(buffer);
  size_t count = 0;
  while (count < size) {
    const ssize_t got = real_read()(fd, bytes + count, 1);
    if (got < 0) {
      if (count > 0 && errno != EINTR) break;
      if (count > 0) continue;
      return got;
    }
    if (got == 0) break;
    if (bytes[count++] == '\n') break;
  }
  if (!echo(bytes, count)) return -1;
  return static_cast<ssize_t>(count);
}
