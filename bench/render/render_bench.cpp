// How many frames per second the renderer draws at 640 x 360, for 9 to 10,000 characters:
// - ExplodeFrame: the frames of a real "Explode" build of "Your Text ..." in 24-point Arial,
//   captured as the movie library's calls make it, drawn in turn;
// - ScatteredFrame: the hardest case, every character on the stage with random affine
//   transforms and alpha;
// - StyledExplodeFrame: ExplodeFrame with every glyph outlined (2 pixels) over a shadow offset
//   by 2, 2 pixels and blurred by 4 (--outline 000000 --shadow 00000080 --shadow-blur 4).

#include "bench/render/explode_build.h"
#include "render/frame_renderer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string_view>

namespace vq::render {
namespace {

constexpr int kFrames = 10;  // different frames, drawn in turn
constexpr int kShapePixelsPerEm = 64;

model::Movie ScatteredText(int characters) {
  model::Movie movie;
  movie.width = model::Twips::FromPixels(640);
  movie.height = model::Twips::FromPixels(360);
  movie.background = model::Rgb{255, 255, 255};
  constexpr std::string_view kText = "Your Text ";
  for (char c : kText) {
    model::GlyphOutline outline = fonts::LoadGlyphOutline({"Arial"}, c, kShapePixelsPerEm);
    movie.shapes.push_back({std::move(outline), {8, 0, 0, 255}, {}});
  }
  for (int i = 0; i < characters; ++i) {
    const char c = kText[static_cast<std::size_t>(i) % kText.size()];
    const bool space = c == ' ';
    movie.characters.push_back(
        {space ? std::nullopt : std::optional(static_cast<uint32_t>(i % kText.size()))});
  }
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> x(-20, 620), y(-20, 340), scale(0.3, 0.7), skew(-0.2, 0.2);
  std::uniform_int_distribution<int> alpha(20, 256);
  for (int f = 0; f < kFrames; ++f) {
    model::Frame frame;
    for (int i = 0; i < characters; ++i) {
      model::Placement placement;
      model::Matrix& m = placement.matrix;
      m.scaleX = static_cast<model::Fixed16>(scale(random) * 65536);
      m.scaleY = static_cast<model::Fixed16>(scale(random) * 65536);
      m.rotateSkew0 = static_cast<model::Fixed16>(skew(random) * 65536);
      m.rotateSkew1 = static_cast<model::Fixed16>(skew(random) * 65536);
      m.translateX = model::Twips{static_cast<int32_t>(x(random) * 20)};
      m.translateY = model::Twips{static_cast<int32_t>(y(random) * 20)};
      placement.colorTransform.mult =
          std::array<model::Fixed8, 4>{256, 256, 256, static_cast<model::Fixed8>(alpha(random))};
      frame.changes.push_back({static_cast<uint32_t>(i + 1), placement});
    }
    movie.frames.push_back(std::move(frame));
  }
  return movie;
}

void RenderFrames(benchmark::State& state, const model::Movie& movie) {
  const std::vector<model::DisplayList> frames = bench::ShownFrames(movie);
  render::FrameRenderer renderer(movie);
  std::size_t next = 0;
  for (auto _ : state) {
    render::Image picture = renderer.Render(frames[next], {});
    benchmark::DoNotOptimize(picture.pixels.data());
    next = (next + 1) % frames.size();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void ExplodeFrame(benchmark::State& state) {
  RenderFrames(state, bench::ExplodeBuild(static_cast<int>(state.range(0))));
}
void StyledExplodeFrame(benchmark::State& state) {
  model::Movie movie = bench::ExplodeBuild(static_cast<int>(state.range(0)));
  // Style lengths are in shape units: 1/64 pixel of the 48-point shape, drawn at 24 points.
  constexpr long kPixel = 64 * 48 / 24;
  for (model::Shape& shape : movie.shapes) {
    shape.style.outline = model::Stroke{{0, 0, 0, 255}, 2 * kPixel};
    shape.style.shadow = model::Shadow{{0, 0, 0, 128}, 2 * kPixel, 2 * kPixel, 4 * kPixel};
  }
  RenderFrames(state, movie);
}
void ScatteredFrame(benchmark::State& state) {
  RenderFrames(state, ScatteredText(static_cast<int>(state.range(0))));
}
BENCHMARK(ExplodeFrame)->Arg(9)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(StyledExplodeFrame)->Arg(9)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScatteredFrame)->Arg(9)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vq::render
