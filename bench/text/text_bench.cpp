// The glyph pass of a build (the line cut into units, measured, and every unit's shape made
// in the movie model with its outline) for 10,000 characters: Latin, all of the code page,
// beside a text of seven scripts, shaped and drawn partly from fallback fonts. Each run starts
// a new movie, so the model's shape cache starts empty as in a build; the fonts stay loaded,
// as they do from one build to the next.
#include "engine/glyphs.h"
#include "fonts/text_metrics.h"
#include "fonts/text_units.h"
#include "movielib/model_library.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vq::fonts {
namespace {

constexpr int kCharacters = 10'000;

// The first n characters (code points) of a UTF-8 text repeated.
std::string Repeated(const std::string& text, int n) {
  std::string out;
  int count = 0;
  for (;;) {
    for (char byte : text) {
      const bool starts = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
      if (starts && count++ == n) return out;
      out += byte;
    }
  }
}

const std::string kLatin = "Your Text ";
const std::string kMixed =
    "Hello Привет Καλημέρα 你好世界 שלום עולם مرحبا بالعالم नमस्ते दुनिया e\u0301te\u0301 123 ";

void GlyphPass(benchmark::State& state, const std::string& pattern) {
  const std::string text = Repeated(pattern, kCharacters);
  engine::TextFont font;
  for (auto _ : state) {
    movielib::ModelLibrary library;
    library.createMovie(25);
    engine::TextLayout layout;
    engine::MakeGlyphShapes(library, text, font, kCharacters * 15, 150, layout);
    benchmark::DoNotOptimize(layout.originX);
    state.counters["units"] = layout.charCount;
  }
}

// The glyph pass as it was before Unicode: one shape per Windows-1252 byte, each byte
// measured in the font, the line's extent the sum; run on today's fonts and movie model, so it
// shows what a code-page pass alone costs now (the README has the old build's own figure).
void BM_Latin10000CodePageOnly(benchmark::State& state) {
  const std::string text = Repeated(kLatin, kCharacters);
  const engine::TextFont font;
  const fonts::FontStyle style{font.name, font.size, font.bold, font.italic};
  const engine::GlyphParams params = engine::MakeGlyphParams(kCharacters * 15, 150, font);
  for (auto _ : state) {
    movielib::ModelLibrary library;
    library.createMovie(25);
    for (char byte : text) {
      library.makeShape(font.name, static_cast<unsigned char>(byte), engine::GlyphParamCount(font),
                        params.data());
    }
    benchmark::DoNotOptimize(fonts::MeasureCharWidths(style, text));
    benchmark::DoNotOptimize(fonts::MeasureTextExtent(style, text).width);
  }
}

void BM_Latin10000(benchmark::State& state) { GlyphPass(state, kLatin); }
void BM_MixedScripts10000(benchmark::State& state) { GlyphPass(state, kMixed); }

// The first parts of the mixed pass on their own: the line cut into units in visual order (for
// a title's length, a long one's, and the long text's), then also each different unit measured.
void BM_MixedScriptsCutOnly(benchmark::State& state) {
  const std::string text = Repeated(kMixed, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(fonts::SplitUnits(text).units.data());
}

void BM_MixedScripts10000Measured(benchmark::State& state) {
  const std::string text = Repeated(kMixed, kCharacters);
  const engine::TextFont font;
  const fonts::FontStyle style{font.name, font.size, font.bold, font.italic};
  for (auto _ : state) benchmark::DoNotOptimize(fonts::MeasureLine(style, text).extent.width);
}

BENCHMARK(BM_Latin10000CodePageOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Latin10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedScripts10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedScriptsCutOnly)
    ->Arg(80)
    ->Arg(500)
    ->Arg(kCharacters)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixedScripts10000Measured)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vq::fonts
