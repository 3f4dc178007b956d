/* Runs one command with its output dropped and prints what it cost: processor time (user and
   system) and wall time in microseconds, and its page faults, from the kernel's own account
   of the child (wait4), to the microsecond where the shell's `time` gives milliseconds.
   Usage: run_timed COMMAND [ARGUMENT ...]; prints "CPU_US WALL_US FAULTS", exits as the
   command did. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long Micros(struct timeval t) { return t.tv_sec * 1000000LL + t.tv_usec; }

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: run_timed COMMAND [ARGUMENT ...]\n", stderr);
    return 2;
  }
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) < 0) return 1;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const long long wall =
      (end.tv_sec - start.tv_sec) * 1000000LL + (end.tv_nsec - start.tv_nsec) / 1000;
  printf("%lld %lld %ld\n", Micros(usage.ru_utime) + Micros(usage.ru_stime), wall,
         usage.ru_minflt + usage.ru_majflt);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
