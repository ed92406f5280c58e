/*
 * Starts a program as a child process under set conditions and returns its exit code and what it
 * wrote. runProgram forks, and runChild turns the child into the program; meanwhile the parent
 * writes the input, closes the pipe so that the program sees its end, and waits about 60 seconds
 * at most. Output goes to files read back afterwards, except terminal output, which is collected
 * during the wait. tavoCall and isolatedEnvironment prepare calls that keep the user's own data
 * out.
 */
#include "tests/install/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace tavo::test {

namespace {

// Leaves only through execv or _exit, so exit handlers and buffered output copied from the parent
// by fork do not run twice. Code 126 means the setup failed, 127 that the program could not be
// started.
[[noreturn]] void runChild(const ProgramCall& call, int input, const std::filesystem::path& out,
                           const std::filesystem::path& err, int terminal) {
  if (!call.folder.empty() && ::chdir(call.folder.c_str()) != 0) ::_exit(126);
  for (const auto& [name, value] : call.env) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  // By default SIGXFSZ would kill the program. Ignored signals stay ignored across execv, so a
  // write past the limit fails with EFBIG instead.
  if (call.fileSizeLimit) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{*call.fileSizeLimit, *call.fileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::dup2(input, STDIN_FILENO);
  const int outFd = terminal >= 0 ? terminal : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (outFd < 0 || errFd < 0) ::_exit(126);
  ::dup2(outFd, STDOUT_FILENO);
  ::dup2(errFd, STDERR_FILENO);
  std::vector<char*> argv;
  for (const auto& a : call.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

ProgramRun runProgram(const ProgramCall& call) {
  ::signal(SIGPIPE, SIG_IGN);  // a child that does not read its input
  const TempDir scratch;
  const auto out = call.outputFile.empty() ? scratch.path() / "out" : call.outputFile;
  const auto err = scratch.path() / "err";
  int pipeFds[2];
  // Close-on-exec drops the program's copy of the write end; otherwise it would hold its own input
  // open and never see the end. The dup2 copy on standard input does not inherit the flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  int master = -1;
  int slave = -1;
  if (call.outputTerminal && ::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) runChild(call, pipeFds[0], out, err, slave);
  ::close(pipeFds[0]);
  if (slave >= 0) ::close(slave);
  std::size_t written = 0;
  while (written < call.input.size()) {
    const ssize_t n = ::write(pipeFds[1], call.input.data() + written, call.input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(pipeFds[1]);
  ProgramRun run;
  // What the child writes to its terminal is read as it comes, so that it never blocks.
  std::string shown;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    // Asked before the terminal is read, so output written just before the end is still drained in
    // this last turn, with a poll time of 0.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (master >= 0) {
      pollfd p{master, POLLIN, 0};
      while (::poll(&p, 1, done == pid ? 0 : 20) > 0 && (p.revents & POLLIN)) {
        char block[4096];
        const ssize_t n = ::read(master, block, sizeof block);
        if (n <= 0) break;
        shown.append(block, static_cast<std::size_t>(n));
      }
    } else if (done == 0) {
      ::usleep(2000);
    }
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  if (master >= 0) ::close(master);
  // An end by signal gives -1, which includes the kill after the deadline.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = call.outputTerminal ? shown : call.outputFile.empty() ? slurp(out) : std::string();
  run.err = slurp(err);
  return run;
}

ProgramCall tavoCall(std::vector<std::string> args) {
  ProgramCall call;
  call.args.push_back(TAVO_BIN_DIR "/tavo");
  call.args.insert(call.args.end(), args.begin(), args.end());
  return call;
}

std::map<std::string, std::optional<std::string>> isolatedEnvironment(const std::filesystem::path& root) {
  return {{"TAVO_DATA_DIR", std::nullopt}, {"HOME", (root / "home").string()},
          {"XDG_DATA_HOME", std::nullopt}, {"XDG_DATA_DIRS", (root / "no-system-data").string()},
          {"TAVO_AUDIO", "none"},          {"TAVO_INTERFACE", "none"}};
}

}  // namespace tavo::test
