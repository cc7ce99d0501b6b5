#include "console/platform/platform_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

namespace dankeshi::windows {
namespace {

TEST(WindowsErrors, EachBecomesTheRuntimesErrorNumber) {
  struct Row {
    const char* name;
    DWORD error;
    int number;
  };
  const Row rows[] = {
      // Every way of saying that the other end of the pipe is gone.
      {"the pipe has been ended", ERROR_BROKEN_PIPE, EPIPE},
      {"the pipe is being closed", ERROR_NO_DATA, EPIPE},
      {"no process on the other end (Wine)", ERROR_PIPE_NOT_CONNECTED, EPIPE},
      {"disk full", ERROR_DISK_FULL, ENOSPC},
      {"handle disk full", ERROR_HANDLE_DISK_FULL, ENOSPC},
      {"invalid handle", ERROR_INVALID_HANDLE, EBADF},
      {"access denied", ERROR_ACCESS_DENIED, EACCES},
      {"lock violation", ERROR_LOCK_VIOLATION, EACCES},
      // Pipe errors whose other end is still there, and any other error.
      {"bad pipe", ERROR_BAD_PIPE, EIO},
      {"pipe busy", ERROR_PIPE_BUSY, EIO},
      {"write fault", ERROR_WRITE_FAULT, EIO},
      {"insufficient buffer", ERROR_INSUFFICIENT_BUFFER, EIO},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(errno_of(row.error), row.number) << row.name;
  }
  // The fatal stop's text for a closed pipe is then the same as on Linux.
  EXPECT_STREQ(std::strerror(errno_of(ERROR_PIPE_NOT_CONNECTED)), "Broken pipe");
}

}  // namespace
}  // namespace dankeshi::windows
