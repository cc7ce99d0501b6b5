/* The I/O floor of the whole-process benchmark: the least that a program flushing once per
 * line can do. It reads standard input in blocks and, for each line of it, writes its share of
 * TOTAL bytes in one write call, so that over LINES lines it writes TOTAL bytes, as dankeshi
 * did on the same input.
 *
 *   io_floor TOTAL LINES < input > output
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char input[64 * 1024];

static void put(const char* data, size_t size) {
  while (size > 0) {
    ssize_t taken = write(STDOUT_FILENO, data, size);
    if (taken <= 0) exit(2);
    data += taken;
    size -= (size_t)taken;
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: io_floor TOTAL LINES\n");
    return 2;
  }
  const unsigned long long total = strtoull(argv[1], NULL, 10);
  const unsigned long long lines = strtoull(argv[2], NULL, 10);
  if (lines == 0) return 2;
  char* output = malloc(total / lines + 2);
  if (output == NULL) return 2;
  memset(output, 'x', total / lines + 2);

  unsigned long long line = 0;
  int open_line = 0; /* bytes of a line without its line feed yet */
  for (;;) {
    ssize_t received = read(STDIN_FILENO, input, sizeof input);
    if (received < 0) return 2;
    if (received == 0) break;
    const char* at = input;
    const char* end = input + received;
    const char* found;
    while ((found = memchr(at, '\n', (size_t)(end - at))) != NULL) {
      /* Line i gets floor((i + 1) * total / lines) - floor(i * total / lines) bytes. */
      const unsigned long long share = (line + 1) * total / lines - line * total / lines;
      if (share > 0) put(output, share);
      ++line;
      at = found + 1;
      open_line = 0;
    }
    if (at < end) open_line = 1;
  }
  if (open_line) {
    const unsigned long long share = (line + 1) * total / lines - line * total / lines;
    if (share > 0) put(output, share);
  }
  free(output);
  return 0;
}
