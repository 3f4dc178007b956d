#pragma once
// Running the program as a user does: `make` in this process, or the program's executable in a
// process of its own with an environment of the test's choosing.

#include <string>
#include <vector>

namespace vq::test {

/// What a run left: its exit status and what it wrote on standard output and error.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

/// `velloran-quernel make ARGS...` in this process.
RunResult RunMake(std::vector<std::string> args);

/// The executable at path with args, in a process of its own whose environment is exactly env
/// ("NAME=value" entries); the status is the exit code, or 128 plus the signal that ended it.
RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const std::vector<std::string>& env);

/// In a child process that tests permissions: drops the superuser's rights, which no
/// permission bit stops, by becoming the user "nobody"; ends the process with status 2 when
/// it cannot. Files the child is to reach must let others in.
void BecomeUnprivileged();

}  // namespace vq::test
