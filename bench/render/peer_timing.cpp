// Processor time our renderer takes for a frame of an Explode build, for bench/peers.sh to set
// beside a peer renderer's. It uses only the renderer's public drawing call, so that the very
// same file builds against an older tree for a before/after comparison.
// Usage: render_peer_timing CHARACTERS   the median over passes of ns a frame, drawing every
//                                        frame of the build in turn, a new picture each
//        render_peer_timing floor        ns to lay down one 640 x 360 picture's bytes: a new
//                                        buffer and one memset, what no frame can beat

#include "bench/render/explode_build.h"
#include "render/frame_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace vq;

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps the compiler from leaving out writes nobody reads.
void Use(const void* bytes) { asm volatile("" : : "r"(bytes) : "memory"); }

// Passes of `pass` (each doing `items` items) until half a second of processor time and at
// least five passes have gone: the median pass's ns an item.
template <class Pass>
double MedianNanoseconds(std::size_t items, Pass pass) {
  std::vector<double> perItem;
  const double start = ProcessorSeconds();
  while (perItem.size() < 5 || ProcessorSeconds() - start < 0.5) {
    const double before = ProcessorSeconds();
    pass();
    perItem.push_back((ProcessorSeconds() - before) * 1e9 / static_cast<double>(items));
  }
  std::nth_element(perItem.begin(), perItem.begin() + perItem.size() / 2, perItem.end());
  return perItem[perItem.size() / 2];
}

double FrameNanoseconds(int characters) {
  const model::Movie movie = render::bench::ExplodeBuild(characters);
  const std::vector<model::DisplayList> frames = render::bench::ShownFrames(movie);
  render::FrameRenderer renderer(movie);
  return MedianNanoseconds(frames.size(), [&] {
    for (const model::DisplayList& shown : frames) Use(renderer.Render(shown, {}).pixels.data());
  });
}

double FloorNanoseconds() {
  constexpr std::size_t kBytes = 640 * 360 * 4;
  constexpr std::size_t kPictures = 100;
  return MedianNanoseconds(kPictures, [] {
    for (std::size_t i = 0; i < kPictures; ++i) {
      const std::unique_ptr<uint8_t[]> picture(new uint8_t[kBytes]);
      std::memset(picture.get(), 255, kBytes);
      Use(picture.get());
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "floor") {
    std::printf("%.0f\n", FloorNanoseconds());
    return 0;
  }
  const int characters = argc == 2 ? std::atoi(argv[1]) : 0;
  if (characters <= 0) {
    std::fprintf(stderr, "usage: render_peer_timing CHARACTERS | floor\n");
    return 2;
  }
  std::printf("%.0f\n", FrameNanoseconds(characters));
}
