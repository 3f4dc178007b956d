// Drives libvelloranflash through the calls of an "Explode" build: the text at rest for 12
// frames, then 50 frames in which every character moves one velocity step and fades.
// Each text length runs in a child process of its own, so that its peak memory is its own.
//
//   swf_explode_bench [OUTPUT_FOLDER] [CHARACTERS...]   (defaults: /tmp, 9 100 1000 10000)
#include "fonts/text_metrics.h"
#include "libvelloranflash/velloranflash.h"
#include "libvelloranflash/velloranflash_layouts.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFontSize = 24;  // the wizard's default font, shown at 50 percent of a shape
constexpr int kFrames = 50;

struct Case {
  int characters;
  int width;
  int height;
};

// The text's own widths, as the build measures them.
std::vector<int> CharWidths(const std::string& text) {
  std::vector<int> widths;
  for (char c : text) {
    widths.push_back(
        vq::fonts::MeasureTextExtent({"Arial", kFontSize, false, false}, {&c, 1}).width);
  }
  return widths;
}

void Check(const char* step) {
  if (const char* error = flashLastError()) {
    std::fprintf(stderr, "%s failed: %s\n", step, error);
    std::exit(1);
  }
}

struct Timing {
  double wall = 0;  // seconds on the clock
  double cpu = 0;   // seconds of processor time, user and system: what other load does not inflate
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One build's library calls; returns the time they took.
Timing RunExplode(const Case& c, const std::string& path) {
  std::string text;
  while (static_cast<int>(text.size()) < c.characters) text += "Your Text ";
  text.resize(static_cast<std::size_t>(c.characters));
  const std::vector<int> widths = CharWidths(text);
  const vq::fonts::TextExtent extent =
      vq::fonts::MeasureTextExtent({"Arial", kFontSize, false, false}, text);
  const int originX = (c.width - extent.width) / 2;
  const int originY = (c.height - extent.height) / 2;

  // Velocities as the effect draws them: -5..4 with 0 replaced by 1.
  uint32_t state = 12345;
  auto draw = [&state] {
    state = state * 134775813u + 1u;
    const int d = static_cast<int>((uint64_t{state} * 10) >> 32) - 5;
    return d == 0 ? 1 : d;
  };
  std::vector<int> vx, vy;
  for (int i = 0; i < c.characters; ++i) {
    vx.push_back(draw());
    vy.push_back(draw());
  }

  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  createMovie(25);
  setBkColor(255, 255, 255);
  const int32_t params[FLASH_GLYPH_PARAM_COUNT + 1] = {0, 0, c.width, c.height, 3, 1, 6, 8,
                                                       0, 0, 255,     10,       0, 0, 0};
  std::vector<int32_t> ids;
  for (unsigned char code : text)
    ids.push_back(makeShape("Arial", code, FLASH_GLYPH_PARAM_COUNT + 1, params));
  Check("makeShape");

  int32_t block[FLASH_TXFM_BLOCK_SIZE] = {1, 50, 50, 0, 0, 0,   originX, originY, 1,
                                          0, 0,  0,  0, 1, 255, 255,     255,     255};
  for (int i = 0; i < c.characters; ++i) {
    transformObject(ids[i], ids[i], block);
    block[FLASH_TXFM_TRANSLATE_X] += widths[i];
  }
  for (int f = 0; f < 12; ++f) showFrame();
  const long double slope = -255.0L / kFrames;
  for (int s = 0; s < kFrames; ++s) {
    if (s > 0) showFrame();
    block[FLASH_TXFM_MULT_A] = static_cast<int32_t>(255 + std::nearbyint(s * slope));
    int x = 0;
    for (int i = 0; i < c.characters; ++i) {
      block[FLASH_TXFM_TRANSLATE_X] = originX + (s + 1) * vx[i] + x;
      block[FLASH_TXFM_TRANSLATE_Y] = originY + (s + 1) * vy[i];
      transformObject(ids[i], ids[i], block);
      x += widths[i];
    }
  }
  showFrame();
  Check("transformObject");
  writeMovie(path.c_str(), c.width, c.height, 25, 0);
  Check("writeMovie");
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds() - cpuStart};
}

void ReportCase(const Case& c, const std::string& folder) {
  const std::string path = folder + "/explode-" + std::to_string(c.characters) + ".swf";
  const Timing first = RunExplode(c, path);
  // The same build again: the fonts are loaded and cached, as in every build but the first.
  const Timing again = RunExplode(c, path);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  struct stat file {};
  stat(path.c_str(), &file);
  std::printf(
      "%6d characters, %5d px: %9lld bytes; first build %6.1f ms (cpu %6.1f), again %6.1f ms "
      "(cpu %6.1f); peak %5.1f MB\n",
      c.characters, c.width, static_cast<long long>(file.st_size), first.wall * 1e3,
      first.cpu * 1e3, again.wall * 1e3, again.cpu * 1e3, usage.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  std::vector<int> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {9, 100, 1000, 10000};
  for (int count : counts) {
    // 1,000 characters of 24-point Arial need a wider movie to fit.
    const Case c{count, count >= 1000 ? 14920 : 300, 150};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      ReportCase(c, folder);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  }
  return 0;
}
