// Starts the built program the POSIX way with scripted standard input, waits for it, and
// returns everything it wrote and its exit status. Shared by the end-to-end and the fault tests.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace dankeshi::testing {

// What standard input is: a file holding the input, a folder (whose reads fail), or a terminal
// at which the input is typed once the program has started (a console under Wine).
enum class Input { file, directory, terminal };
// Where standard output goes.
enum class Output { file, dev_full, broken_pipe, closed };

struct Launch {
  std::vector<std::string> command;  // the program and its arguments
  std::string input;
  Input input_kind = Input::file;
  Output output = Output::file;
  std::vector<std::string> environment;  // NAME=VALUE settings added to the test's own
  // When set, this variable names a scratch file whose content comes back as Ran::report.
  std::string report_variable;
};

struct Ran {
  std::string output;  // empty unless standard output was a file
  std::string error;
  std::string report;
  int status = -1;  // the exit status, or 128 + the signal that ended the program
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A folder of its own for the files of one run, removed afterwards.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/dankeshi-test-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~Scratch() {
    for (const char* name : {"/in", "/out", "/err", "/report"}) std::remove(path(name).c_str());
    rmdir(dir_.c_str());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string path(const char* name) const { return dir_ + name; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// Waits for the program pid whose standard input is a terminal, reading away what it shows
// there, so that it never waits for room to write. A program that waits for more typing has
// missed what was typed: it is stopped after a minute.
inline int wait_at_terminal(pid_t pid, int keyboard) {
  fcntl(keyboard, F_SETFL, fcntl(keyboard, F_GETFL) | O_NONBLOCK);
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == 6000) {
      ADD_FAILURE() << "the program still waits for input";
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    char shown[4096];
    while (read(keyboard, shown, sizeof shown) > 0) {
    }
    usleep(10 * 1000);
  }
  return status;
}

inline Ran run_program(const Launch& launch) {
  Scratch scratch;
  std::ofstream(scratch.path("/in"), std::ios::binary) << launch.input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A terminal's two ends: the program's standard input, and the keyboard that types at it.
  int terminal = -1;
  int keyboard = -1;
  if (launch.input_kind == Input::terminal) {
    keyboard = posix_openpt(O_RDWR | O_NOCTTY);
    if (keyboard < 0 || grantpt(keyboard) != 0 || unlockpt(keyboard) != 0 ||
        (terminal = open(ptsname(keyboard), O_RDWR | O_NOCTTY)) < 0) {
      ADD_FAILURE() << "no terminal";
      if (keyboard >= 0) close(keyboard);
      posix_spawn_file_actions_destroy(&actions);
      return {};
    }
    // Raw from the start, so that what is typed arrives as it is, whenever it is read.
    termios mode{};
    tcgetattr(terminal, &mode);
    cfmakeraw(&mode);
    tcsetattr(terminal, TCSANOW, &mode);
    posix_spawn_file_actions_adddup2(&actions, terminal, 0);
  } else {
    const std::string in =
        launch.input_kind == Input::directory ? scratch.dir() : scratch.path("/in");
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  }
  int pipe_ends[2] = {-1, -1};
  switch (launch.output) {
    case Output::file:
    case Output::dev_full: {
      const std::string out = launch.output == Output::file ? scratch.path("/out") : "/dev/full";
      posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
      break;
    }
    case Output::broken_pipe:
      // A pipe whose reading end is closed before the program writes anything.
      if (pipe(pipe_ends) != 0) ADD_FAILURE() << "no pipe";
      close(pipe_ends[0]);
      posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
      break;
    case Output::closed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, 2, scratch.path("/err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  for (const std::string& setting : launch.environment) environment.push_back(setting);
  if (!launch.report_variable.empty()) {
    environment.push_back(launch.report_variable + "=" + scratch.path("/report"));
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> command = launch.command;
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  Ran ran;
  pid_t pid = 0;
  const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  if (terminal >= 0) close(terminal);
  if (failure != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    if (keyboard >= 0) close(keyboard);
    return ran;
  }
  if (keyboard >= 0 && write(keyboard, launch.input.data(), launch.input.size()) !=
                           static_cast<ssize_t>(launch.input.size())) {
    ADD_FAILURE() << "the input was not typed";
  }
  int status = 0;
  if (keyboard >= 0) {
    status = wait_at_terminal(pid, keyboard);
    close(keyboard);
  } else {
    waitpid(pid, &status, 0);
  }
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (launch.output == Output::file) ran.output = slurp(scratch.path("/out"));
  ran.error = slurp(scratch.path("/err"));
  if (!launch.report_variable.empty()) ran.report = slurp(scratch.path("/report"));
  return ran;
}

}  // namespace dankeshi::testing
