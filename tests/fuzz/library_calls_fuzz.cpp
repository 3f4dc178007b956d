// The movie library's six calls in any order with any values: no crash, no finding of the
// sanitizers, a failure reported in words, and every movie written one a reader accepts.
#include "libvelloranflash/velloranflash.h"
#include "tests/support/glyph_params.h"
#include "tests/support/swf_reader.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/lsan_interface.h>

#include <unistd.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of its own for the movies written, in memory where the system has such a folder.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("vq-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    std::atexit([] { fs::remove_all(Folder()); });
    return made;
  }();
  return folder;
}

// Mostly the values a build passes, now and then anything at all.
int32_t Value(FuzzedDataProvider& data, int32_t low, int32_t high) {
  return data.ConsumeBool() ? data.ConsumeIntegralInRange(low, high)
                            : data.ConsumeIntegral<int32_t>();
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// A failure is reported in words; a success reports nothing.
void CheckLastError() {
  const char* error = flashLastError();
  if (error != nullptr && std::strlen(error) == 0) Fail("a failure without a message");
}

}  // namespace

// fontconfig keeps its configuration for the life of the process, and fuzzing checks for
// leaks after every input: it is loaded here, once, where that is no finding.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __lsan::ScopedDisabler fontconfigStartUp;
  createMovie(25);
  makeShape("DejaVu Sans", 'A', 16, vq::test::kGlyphParams.data());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string movie = (Folder() / "movie.swf").string();
  createMovie(25);
  int32_t lastId = 0;
  // Enough calls for a few characters over a few frames, few enough to stay quick.
  for (int call = 0; call < 64 && data.remaining_bytes() > 0; ++call) {
    switch (data.ConsumeIntegralInRange(0, 6)) {
      case 0:
        createMovie(Value(data, 0, 120));
        break;
      case 1:
        setBkColor(Value(data, 0, 255), Value(data, 0, 255), Value(data, 0, 255));
        break;
      case 2: {
        static const char* const kFonts[] = {"DejaVu Sans", "Arial", "", "no such font"};
        const std::string font = kFonts[data.ConsumeIntegralInRange(0, 3)];
        std::array<int32_t, 16> params{};
        for (int32_t& param : params) param = Value(data, 0, 255);
        const int32_t count = data.ConsumeBool() ? 16 : Value(data, 0, 16);
        const int32_t id = makeShape(font.c_str(), Value(data, 0, 255), count,
                                     data.ConsumeBool() ? params.data() : nullptr);
        if (flashLastError() == nullptr) lastId = id;
        break;
      }
      case 3: {
        std::array<int32_t, 18> block{};
        for (int32_t& value : block) value = Value(data, -400, 400);
        const int32_t id = data.ConsumeBool() ? lastId : Value(data, 0, 4);
        transformObject(id, data.ConsumeBool() ? id : Value(data, 0, 4), block.data());
        break;
      }
      case 4:
        showFrame();
        break;
      case 5:
      case 6: {
        const int32_t width = Value(data, 0, 3000);
        const int32_t height = Value(data, 0, 2000);
        writeMovie(movie.c_str(), width, height, Value(data, 0, 120), 0);
        if (flashLastError() == nullptr) {
          try {
            vq::test::ParseMovieFile(movie);
          } catch (const std::exception& error) {
            std::fprintf(stderr, "the movie written does not read back: %s\n", error.what());
            std::abort();
          }
        }
        break;
      }
    }
    CheckLastError();
  }
  return 0;
}
