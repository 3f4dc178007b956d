// Capturing the model of a build (CaptureMovie: the library calls in process, nothing
// written) per effect and text length, beside a whole `make` of the same build. Each run is
// a child process of its own, so that its peak memory is its own.
//
//   capture_bench [VELLORAN_QUERNEL] [CHARACTERS...]   (defaults: none, 9 100 1000 10000)
// With the program's path, each case also runs `VELLORAN_QUERNEL make` with the same text,
// effect, width and seed, writing into a temporary folder.
#include "app/capture_movie.h"
#include "app/effect_table.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vq::app {
namespace {

constexpr uint32_t kSeed = 1;

struct Case {
  int characters = 0;
  int effect = 0;
  int width = 0;  // wide enough for the whole line at 24 points
  std::string text;
};

Case MakeCase(int characters, int effect) {
  Case c{characters, effect, std::max(300, characters * 15), {}};
  while (static_cast<int>(c.text.size()) < characters) c.text += "Your Text ";
  c.text.resize(static_cast<std::size_t>(characters));
  return c;
}

struct Measure {
  double seconds = 0;
  double peakMb = 0;
};

// Runs work in a child process; its wall time and peak resident memory.
template <typename Work>
Measure InChild(Work work) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) std::_Exit(work());
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a run failed (status %d)\n", status);
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss / 1024.0};
}

int Capture(const Case& c) {
  BuildSettings settings;
  settings.effectIndex = c.effect;
  settings.width = c.width;
  const model::Movie movie =
      CaptureMovie(c.text, settings, engine::TextFont{}, engine::Random{kSeed});
  std::size_t changes = 0;
  for (const model::Frame& frame : movie.frames) changes += frame.changes.size();
  std::printf("%6zu frames %9zu changes  ", movie.frames.size(), changes);
  std::fflush(stdout);
  return 0;
}

int Make(const Case& c, const std::string& program, const std::string& folder) {
  const std::string output = folder + "/bench";
  execl(program.c_str(), program.c_str(), "make", "--text", c.text.c_str(), "--effect",
        std::to_string(c.effect).c_str(), "--width", std::to_string(c.width).c_str(), "--seed",
        std::to_string(kSeed).c_str(), "-o", output.c_str(), static_cast<char*>(nullptr));
  return 127;
}

}  // namespace
}  // namespace vq::app

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : "";
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {9, 100, 1000, 10000};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vq-capture-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  std::printf("%-11s %6s  %33s %9s %8s   %9s %8s\n", "effect", "chars", "", "capture s", "peak MB",
              "make s", "peak MB");
  for (int effect = 0; effect < static_cast<int>(vq::app::kEffects.size()); ++effect) {
    for (int count : counts) {
      const vq::app::Case c = vq::app::MakeCase(count, effect);
      std::printf("%-11s %6d  ", std::string(vq::app::kEffects[effect].name).c_str(), count);
      const vq::app::Measure capture = vq::app::InChild([&] { return vq::app::Capture(c); });
      std::printf("%9.3f %8.1f", capture.seconds, capture.peakMb);
      if (!program.empty()) {
        const vq::app::Measure make = vq::app::InChild([&] {
          std::freopen("/dev/null", "w", stdout);
          return vq::app::Make(c, program, folder.string());
        });
        std::printf("   %9.3f %8.1f", make.seconds, make.peakMb);
      }
      std::printf("\n");
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}
