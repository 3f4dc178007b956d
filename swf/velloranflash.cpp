// The six calls of the movie library. Every failure is caught here and kept for
// flashLastError(): no exception crosses into the caller.
#include "swf/velloranflash.h"

#include "io/replace_file.h"
#include "swf/movie.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#define VQ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::unique_ptr<swf::Movie> movie;
std::string lastErrorText;
const char* lastError = nullptr;  // what flashLastError() answers

// Keeps a failure's message; when even that copy cannot be made, memory is what ran out.
void Fail(const char* message) noexcept {
  try {
    lastErrorText = message;
    lastError = lastErrorText.c_str();
  } catch (...) {
    lastError = "Out of memory";
  }
}

swf::Movie& CurrentMovie() {
  if (!movie) throw swf::MovieError("no movie has been started (createMovie)");
  return *movie;
}

uint8_t ColorByte(int32_t value, const char* what) {
  if (value < 0 || value > 255) {
    throw swf::MovieError(std::string(what) + " must be 0..255, not " + std::to_string(value));
  }
  return static_cast<uint8_t>(value);
}

// Runs one call; its failure becomes the last error, its success clears it.
template <typename Result, typename Call>
Result Guarded(Result onFailure, Call call) noexcept {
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
void Guarded(Call call) noexcept {
  Guarded(0, [&] {
    call();
    return 0;
  });
}

}  // namespace

VQ_EXPORT void createMovie(int32_t /*frameRate: writeMovie's rate is the one written*/) {
  Guarded([] {
    movie.reset();
    movie = std::make_unique<swf::Movie>();
  });
}

VQ_EXPORT void setBkColor(int32_t red, int32_t green, int32_t blue) {
  Guarded([&] {
    CurrentMovie().SetBackground(
        {ColorByte(red, "red"), ColorByte(green, "green"), ColorByte(blue, "blue")});
  });
}

VQ_EXPORT int32_t makeShape(const char* fontName, int32_t code, int32_t count,
                            const int32_t* params) {
  return Guarded(int32_t{0}, [&] {
    swf::Movie& current = CurrentMovie();
    if (fontName == nullptr) throw swf::MovieError("makeShape: no font name");
    if (code < 0 || code > 255) {
      throw swf::MovieError("makeShape: character code must be 0..255, not " +
                            std::to_string(code));
    }
    // count is one past the last parameter, counted from 1: the fifteen read here need 16.
    constexpr int32_t kParamsRead = 15;
    if (params == nullptr || count <= kParamsRead) {
      throw swf::MovieError("makeShape: expected 15 glyph parameters (count 16), got count " +
                            std::to_string(count));
    }
    swf::GlyphKey key;
    key.family = fontName;
    key.code = static_cast<uint8_t>(code);
    key.color = {ColorByte(params[7], "red"), ColorByte(params[8], "green"),
                 ColorByte(params[9], "blue"), ColorByte(params[10], "alpha")};
    key.bold = params[12] != 0;
    key.italic = params[13] != 0;
    key.underline = params[14] != 0;
    return current.MakeCharacter(key);
  });
}

VQ_EXPORT void transformObject(int32_t id, int32_t sameId, const int32_t* block) {
  Guarded([&] {
    swf::Movie& current = CurrentMovie();
    if (id != sameId) {
      throw swf::MovieError("transformObject: the two ids differ (" + std::to_string(id) + " and " +
                            std::to_string(sameId) + ")");
    }
    if (block == nullptr) throw swf::MovieError("transformObject: no transform block");
    current.Place(id, swf::PlacementFromBlock(std::span<const int32_t, 18>(block, 18)));
  });
}

VQ_EXPORT void showFrame(void) {
  Guarded([] { CurrentMovie().ShowFrame(); });
}

VQ_EXPORT void writeMovie(const char* path, int32_t width, int32_t height, int32_t frameRate,
                          int32_t /*flag: no variants to select*/) {
  Guarded([&] {
    swf::Movie& current = CurrentMovie();
    if (path == nullptr) throw swf::MovieError("writeMovie: no path");
    const std::vector<uint8_t> file = current.Finish(width, height, frameRate);
    vq::ReplaceFile(path, file);
  });
}

VQ_EXPORT const char* flashLastError(void) { return lastError; }
