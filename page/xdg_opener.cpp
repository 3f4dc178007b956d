#include "page/xdg_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace vq::page {

void XdgOpener::Open(const std::string& pathOrAddress) {
  // The argument goes to the tool as it is, with no shell in between to re-read it.
  std::string program = "xdg-open";
  std::string argument = pathOrAddress;
  char* argv[] = {program.data(), argument.data(), nullptr};

  // The tool's complaints (no display, no browser) are not ours to show, and it gets a
  // session of its own so that stopping this program does not take the viewer down with it.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, "xdg-open", &files, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) return;

  // xdg-open may live as long as the viewer it starts; it is reaped in the background so it
  // leaves no zombie behind, and the build does not wait for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace vq::page
