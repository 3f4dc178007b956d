/*
 * Runs the make command in this process, with std::cout and std::cerr redirected into strings.
 * Alternatively, it forks and execs an executable whose output goes to files in a TempFolder.
 * Either way, the status and texts are collected into a RunResult. Both paths build argv as a
 * null-terminated array of pointers into strings that must outlive the call. BecomeUnprivileged
 * drops superuser rights for permission tests run in a child.
 */
#include "tests/support/run.h"

#include "app/make_command.h"
#include "tests/support/files.h"

#include <fcntl.h>     // open
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // fork, execve, setuid

#include <cstdlib>  // std::_Exit

#include <iostream>
#include <sstream>

namespace vq::test {
namespace {

// Sends a standard stream into a string for as long as it lives.
class Capture {
 public:
  // text_ is declared before saved_, so it exists before its buffer is handed to the stream; the
  // destructor restores the old buffer, and locals unwind in reverse order, so nested captures
  // restore correctly.
  explicit Capture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(text_.rdbuf())) {}
  ~Capture() { stream_.rdbuf(saved_); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::string Text() const { return text_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream text_;
  std::streambuf* saved_;
};

// The pointers point into the strings' own buffers, so the strings must stay unchanged and alive
// while the array is used; exec-style calls need char*, hence the non-const reference.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

RunResult RunMake(std::vector<std::string> args) {
  // The program name fills argv[0], as the command expects.
  args.insert(args.begin(), "make");
  std::vector<char*> argv = NullTerminated(args);
  RunResult result;
  const Capture out(std::cout);
  const Capture err(std::cerr);
  // The texts are read after the call and before the captures are destroyed at return.
  result.status = app::RunMakeCommand(static_cast<int>(args.size()), argv.data());
  result.out = out.Text();
  result.err = err.Text();
  return result;
}

RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const std::vector<std::string>& env) {
  // Output goes to files rather than pipes, so the parent can simply wait and then read; the
  // folder is removed on return, after both files are read.
  const TempFolder folder;
  const std::string outPath = (folder / "out").string();
  const std::string errPath = (folder / "err").string();
  std::vector<std::string> argStrings{path};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<std::string> envStrings = env;
  std::vector<char*> argv = NullTerminated(argStrings);
  std::vector<char*> envp = NullTerminated(envStrings);

  const pid_t child = fork();
  // The child replaces descriptors 1 and 2 with the files; 126 reports a redirect failure and 127
  // a failed execve, the usual shell codes. _exit skips the handlers and buffers copied from the
  // parent.
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  RunResult result;
  int status = 0;
  // If fork or waitpid fails, status stays -1; a child killed by signal 9 gives 137.
  if (child > 0 && waitpid(child, &status, 0) == child) {
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

void BecomeUnprivileged() {
  constexpr uid_t kNobody = 65534;
  // The group changes first, because after setuid a non-root process can no longer change its
  // group; either failure ends the process at once with status 2.
  if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) std::_Exit(2);
}

}  // namespace vq::test
