// Any small movie model through the frame renderer and the exporters: each export writes its
// file or throws with a message and leaves nothing behind; a Lottie file is JSON and an SVG
// document's tags are balanced.
#include "export/export_format.h"
#include "model/movie.h"
#include "model/movie_check.h"
#include "model/movie_error.h"
#include "render/frame_renderer.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Small enough that a run takes milliseconds: the faults live in the values, not the sizes.
constexpr int kMaxStagePixels = 64;
constexpr size_t kMaxShapes = 3;
constexpr size_t kMaxCharacters = 4;
constexpr size_t kMaxFrames = 4;
constexpr size_t kMaxChanges = 4;
constexpr size_t kMaxElements = 12;
constexpr size_t kMaxBars = 2;

// MP4 and WebM are left out: opening an encoder costs far more than a whole run of the rest.
constexpr const char* kExtensions[] = {".gif", ".webp", ".apng", ".html", ".svg", ".json"};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// A length in twips: mostly a stage-sized one, sometimes one at the ends of the range.
int32_t Length(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return std::numeric_limits<int32_t>::min();
    case 1:
      return std::numeric_limits<int32_t>::max();
    case 2:
      return data.ConsumeIntegral<int32_t>();
    default:
      return data.ConsumeIntegralInRange(-kMaxStagePixels, 2 * kMaxStagePixels) *
             vq::model::Twips::kPerPixel;
  }
}

// An outline coordinate in 1/64 pixel: mostly inside the cell, sometimes huge.
long Coordinate(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return std::numeric_limits<long>::min();
    case 1:
      return std::numeric_limits<long>::max();
    case 2:
      return data.ConsumeIntegral<long>();
    default:
      return data.ConsumeIntegralInRange(-64 * 64, 128 * 64);
  }
}

int32_t StageSide(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
      return 0;
    case 1:
      return data.ConsumeIntegralInRange(-40, 40);  // less than two pixels, or negative
    case 2:
      return data.ConsumeBool() ? std::numeric_limits<int32_t>::max()
                                : std::numeric_limits<int32_t>::min();
    default:
      return data.ConsumeIntegralInRange(1, kMaxStagePixels) * vq::model::Twips::kPerPixel;
  }
}

vq::model::Shape DecodeShape(FuzzedDataProvider& data) {
  using Element = vq::model::GlyphOutline::Element;
  vq::model::Shape shape;
  vq::model::GlyphOutline& outline = shape.outline;
  outline.clockwise = data.ConsumeBool();
  const size_t elements = data.ConsumeIntegralInRange<size_t>(0, kMaxElements);
  for (size_t i = 0; i < elements; ++i) {
    const auto element = static_cast<Element>(data.ConsumeIntegralInRange(0, 2));
    outline.elements.push_back(element);
    for (int point = element == Element::QuadTo ? 2 : 1; point > 0; --point) {
      outline.points.push_back({Coordinate(data), Coordinate(data)});
    }
  }
  const size_t bars = data.ConsumeIntegralInRange<size_t>(0, kMaxBars);
  for (size_t i = 0; i < bars; ++i) {
    outline.bars.push_back(
        {Coordinate(data), Coordinate(data), Coordinate(data), Coordinate(data)});
  }
  shape.color = {data.ConsumeIntegral<uint8_t>(), data.ConsumeIntegral<uint8_t>(),
                 data.ConsumeIntegral<uint8_t>(), data.ConsumeIntegral<uint8_t>()};
  return shape;
}

vq::model::Placement DecodePlacement(FuzzedDataProvider& data) {
  vq::model::Placement placement;
  vq::model::Matrix& matrix = placement.matrix;
  if (data.ConsumeBool()) {
    matrix.scaleX = data.ConsumeIntegral<int32_t>();
    matrix.scaleY = data.ConsumeIntegral<int32_t>();
    matrix.rotateSkew0 = data.ConsumeIntegral<int32_t>();
    matrix.rotateSkew1 = data.ConsumeIntegral<int32_t>();
  }
  matrix.translateX = {Length(data)};
  matrix.translateY = {Length(data)};
  vq::model::ColorTransform& transform = placement.colorTransform;
  if (data.ConsumeBool()) {
    transform.mult = {data.ConsumeIntegral<int16_t>(), data.ConsumeIntegral<int16_t>(),
                      data.ConsumeIntegral<int16_t>(), data.ConsumeIntegral<int16_t>()};
  }
  if (data.ConsumeBool()) {
    transform.add = {data.ConsumeIntegral<int16_t>(), data.ConsumeIntegral<int16_t>(),
                     data.ConsumeIntegral<int16_t>(), data.ConsumeIntegral<int16_t>()};
  }
  return placement;
}

vq::model::Movie DecodeMovie(FuzzedDataProvider& data) {
  vq::model::Movie movie;
  movie.width = {StageSide(data)};
  movie.height = {StageSide(data)};
  movie.frameRate8_8 = data.ConsumeIntegral<uint16_t>();
  if (data.ConsumeBool()) {
    movie.background =
        vq::model::Rgb{data.ConsumeIntegral<uint8_t>(), data.ConsumeIntegral<uint8_t>(),
                       data.ConsumeIntegral<uint8_t>()};
  }
  const size_t shapes = data.ConsumeIntegralInRange<size_t>(0, kMaxShapes);
  for (size_t i = 0; i < shapes; ++i) movie.shapes.push_back(DecodeShape(data));
  const size_t characters = data.ConsumeIntegralInRange<size_t>(0, kMaxCharacters);
  for (size_t i = 0; i < characters; ++i) {
    vq::model::Character character;
    if (!movie.shapes.empty() && data.ConsumeIntegralInRange(0, 3) != 0) {
      character.shape = data.ConsumeIntegralInRange<uint32_t>(0, movie.shapes.size() - 1);
    }
    movie.characters.push_back(character);
  }
  const size_t frames = data.ConsumeIntegralInRange<size_t>(0, kMaxFrames);
  for (size_t i = 0; i < frames; ++i) {
    vq::model::Frame frame;
    const size_t changes = data.ConsumeIntegralInRange<size_t>(0, kMaxChanges);
    for (size_t j = 0; j < changes; ++j) {
      // Character 0 and one past the last are names the builder never makes: an exporter
      // may refuse them, but must not fall over them.
      const auto character = data.ConsumeIntegralInRange<uint32_t>(0, characters + 1);
      frame.changes.push_back({character, DecodePlacement(data)});
    }
    movie.frames.push_back(std::move(frame));
  }
  movie.text = data.ConsumeRandomLengthString(32);  // any bytes, as the documents' title
  return movie;
}

vq::exports::ExportOptions DecodeOptions(FuzzedDataProvider& data) {
  vq::exports::ExportOptions options;
  options.scale = data.ConsumeFloatingPointInRange(0.1, 2.0);
  options.transparent = data.ConsumeBool();
  options.holdSeconds = data.ConsumeFloatingPointInRange(0.0, 1.0);
  options.loop = data.ConsumeBool();
  options.lossy = data.ConsumeBool();
  return options;
}

void RenderEveryFrame(const vq::model::Movie& movie, const vq::exports::ExportOptions& options) {
  vq::render::FrameRenderer renderer(movie);
  for (size_t frame = 0; frame < movie.frames.size(); ++frame) {
    try {
      renderer.RenderFrame(frame, {options.scale, options.transparent});
    } catch (const std::exception& error) {
      if (error.what()[0] == '\0') Fail("the renderer threw without a message");
      return;  // the same refusal would follow for every later frame
    }
  }
}

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every start tag is closed by its own end tag, in order; declarations and comments aside.
bool TagsBalanced(const std::string& markup) {
  std::vector<std::string> open;
  for (size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
    const size_t end = markup.find('>', at);
    if (end == std::string::npos) return false;
    const std::string tag = markup.substr(at + 1, end - at - 1);
    if (tag.empty()) return false;
    if (tag[0] == '?' || tag[0] == '!' || tag.back() == '/') continue;
    const std::string name =
        tag.substr(tag[0] == '/', tag.find_first_of(" \t\n/", 1) - (tag[0] == '/'));
    if (tag[0] != '/') {
      open.push_back(name);
    } else if (open.empty() || open.back() != name) {
      return false;
    } else {
      open.pop_back();
    }
  }
  return open.empty();
}

void CheckWritten(const std::string& extension, const std::vector<std::string>& files) {
  if (extension == ".json") {
    rapidjson::Document document;
    document.Parse(Contents(files.back()).c_str());
    if (document.HasParseError()) Fail("the Lottie file is not JSON");
    return;
  }
  for (const std::string& file : files) {
    if (file.ends_with(".svg") && !TagsBalanced(Contents(file))) {
      Fail("an SVG document's tags are not balanced");
    }
  }
}

void Export(const vq::model::Movie& movie, const vq::exports::ExportOptions& options,
            const std::string& extension, size_t cancelAfter, const fs::path& folder) {
  const fs::path path = folder / ("movie" + extension);
  const vq::exports::ExportFormat* format = vq::exports::ExportFormatFor(path.string());
  const auto progress = [&](size_t done, size_t) { return done < cancelAfter; };
  bool written = true;
  try {
    format->write(movie, options, path.string(), progress);
  } catch (const std::exception& error) {
    if (error.what()[0] == '\0') Fail(extension + " threw without a message");
    written = false;
  }
  const auto entries = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  // Every file the export says it writes (a page has its SVG files beside it), and no other.
  const std::vector<std::string> files = vq::exports::ExportedFiles(path.string());
  const bool allThere = std::all_of(files.begin(), files.end(), [](const std::string& file) {
    return fs::is_regular_file(file);
  });
  if (written && (static_cast<size_t>(entries) != files.size() || !allThere)) {
    Fail(extension + " succeeded but the folder does not hold its files alone");
  }
  if (!written && entries != 0) Fail(extension + " failed and left a file behind");
  if (written) CheckWritten(extension, files);
  fs::remove_all(folder);
  fs::create_directory(folder);
}

// The folder every export writes into, emptied after each; gone when the fuzzer exits. It
// lies in memory where it can: every export flushes its file to disk, which would take most
// of a run's time.
struct ScratchFolder {
  ScratchFolder() {
    const fs::path parent = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string name = (parent / "movie-exports-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) Fail("no scratch folder");
    path = name;
  }
  ~ScratchFolder() { fs::remove_all(path); }
  fs::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const ScratchFolder scratch;
  const fs::path& folder = scratch.path;
  FuzzedDataProvider data(bytes, size);
  const vq::model::Movie movie = DecodeMovie(data);
  const vq::exports::ExportOptions options = DecodeOptions(data);
  // Mostly to the end; sometimes cancelled part of the way.
  const size_t cancelAfter =
      data.ConsumeBool() ? data.ConsumeIntegralInRange<size_t>(0, 8) : SIZE_MAX;
  // The renderer reads only movies that hold together; the exports check theirs themselves.
  bool holdsTogether = true;
  try {
    vq::model::CheckMovie(movie);
  } catch (const vq::model::MovieError&) {
    holdsTogether = false;
  }
  if (holdsTogether) RenderEveryFrame(movie, options);
  for (const char* extension : kExtensions) Export(movie, options, extension, cancelAfter, folder);
  return 0;
}
