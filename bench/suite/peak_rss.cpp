// Runs a command with its output discarded and prints its peak resident set
// size in kilobytes and its exit status. Kept
// tiny: the kernel counts the launching process's own peak into the child's
// when it starts the command.
//
//   krv_bench_peak_rss COMMAND [ARGS...]

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COMMAND [ARGS...]\n", argv[0]);
    return 64;
  }
  const pid_t child = fork();
  if (child < 0) return 70;
  if (child == 0) {
    const int leer = open("/dev/null", O_WRONLY);
    if (leer < 0 || dup2(leer, STDOUT_FILENO) < 0) _exit(127);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 70;
  std::printf("%ld %d\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
