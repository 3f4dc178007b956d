// The seven calls of the movie library: they build a movie model whose frames are encoded as
// they close, so that only the tags, not every placement, are held; writeMovie makes the file.
// Every failure is caught here and kept for flashLastError(): no exception crosses into the
// caller.
#include "libvelloranflash/velloranflash.h"

#include "calls/movie_calls.h"
#include "export/swf/swf_encoder.h"
#include "io/replace_file.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#define VQ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The movie being made: its builder hands each closed frame to the encoder.
struct StreamedMovie {
  vq::calls::MovieCalls movieCalls;
  vq::exports::swf::MovieEncoder encoder{movieCalls.builder().movie()};

  StreamedMovie() {
    movieCalls.builder().HandFramesTo(
        [this](const vq::model::Frame& frame) { encoder.WriteFrame(frame); });
  }
};

// Each thread makes a movie of its own through the six calls, so a program may build several
// at once; one thread's calls see exactly what a single-threaded caller always did.
thread_local std::unique_ptr<StreamedMovie> movie;
thread_local std::string lastErrorText;
thread_local const char* lastError = nullptr;  // what flashLastError() answers

// Keeps a failure's message; when even that copy cannot be made, memory is what ran out.
void Fail(const char* message) noexcept {
  try {
    lastErrorText = message;
    lastError = lastErrorText.c_str();
  } catch (...) {
    lastError = "Out of memory";
  }
}

StreamedMovie& StartedMovie() {
  if (!movie) throw vq::model::MovieError("no movie has been started (createMovie)");
  return *movie;
}

vq::calls::MovieCalls& CurrentMovie() { return StartedMovie().movieCalls; }

// Runs one call; its failure becomes the last error, its success clears it.
template <typename Result, typename Call>
Result RecordingLastError(Result onFailure, Call call) noexcept {
  try {
    Result result = call();
    lastError = nullptr;
    return result;
  } catch (const std::bad_alloc&) {
    Fail("Out of memory");
  } catch (const std::exception& error) {
    Fail(error.what());
  } catch (...) {
    Fail("unknown failure in the movie library");
  }
  return onFailure;
}

template <typename Call>
void RecordingLastError(Call call) noexcept {
  RecordingLastError(0, [&] {
    call();
    return 0;
  });
}

}  // namespace

VQ_EXPORT void createMovie(int32_t /*frameRate: writeMovie's rate is the one written*/) {
  RecordingLastError([] {
    movie.reset();
    movie = std::make_unique<StreamedMovie>();
  });
}

VQ_EXPORT void setBkColor(int32_t red, int32_t green, int32_t blue) {
  RecordingLastError([&] { CurrentMovie().SetBkColor(red, green, blue); });
}

VQ_EXPORT void setGlyphStyle(int32_t count, const int32_t* params) {
  RecordingLastError([&] { CurrentMovie().SetGlyphStyle(count, params); });
}

VQ_EXPORT int32_t makeShape(const char* fontName, int32_t code, int32_t count,
                            const int32_t* params) {
  return RecordingLastError(
      int32_t{0}, [&] { return CurrentMovie().MakeShape(fontName, code, count, params); });
}

VQ_EXPORT void transformObject(int32_t id, int32_t sameId, const int32_t* block) {
  RecordingLastError([&] { CurrentMovie().TransformObject(id, sameId, block); });
}

VQ_EXPORT void showFrame(void) {
  RecordingLastError([] { CurrentMovie().ShowFrame(); });
}

VQ_EXPORT void writeMovie(const char* path, int32_t width, int32_t height, int32_t frameRate,
                          int32_t /*flag: no variants to select*/) {
  RecordingLastError([&] {
    StreamedMovie& current = StartedMovie();
    if (path == nullptr) throw vq::model::MovieError("writeMovie: no path");
    current.movieCalls.Finish(width, height, frameRate);
    vq::io::ReplaceFile(path, current.encoder.File());
  });
}

VQ_EXPORT const char* flashLastError(void) { return lastError; }
