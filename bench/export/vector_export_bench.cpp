// The vector exports beside the SWF file, for one long "Explode" build: bytes of each file
// (the page also gzipped), the time to write each from the movie model, and the peak memory
// of a process that captures the model and writes that one file.
// Each format runs in a child process of its own, so that its peak memory is its own.
//
//   vector_export_bench [OUTPUT_FOLDER] [CHARACTERS]   (defaults: /tmp, 1000)
#include "app/capture_movie.h"
#include "export/export_format.h"
#include "export/swf/swf_encoder.h"
#include "io/replace_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

struct Format {
  const char* name;
  const char* file;
};

constexpr Format kFormats[] = {
    {"SWF", "bench.swf"}, {"HTML page", "bench.html"}, {"Lottie", "bench.json"}};

model::Movie ExplodeMovie(int characters) {
  std::string text;
  while (static_cast<int>(text.size()) < characters) text += "Your Text ";
  text.resize(static_cast<size_t>(characters));
  app::BuildSettings settings;
  settings.width = std::max(300, characters * 15);  // the whole line on the stage
  return app::CaptureMovie(text, settings, engine::TextFont{}, engine::Random{1});
}

// Writes one format; returns the seconds that writing took (the model's capture excluded).
double WriteOne(const model::Movie& movie, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  if (path.ends_with(".swf")) {
    io::ReplaceFile(path, swf::EncodeMovie(movie));
  } else {
    exports::ExportFormatFor(path)->write(movie, {}, path, nullptr);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

size_t GzippedSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // 15 + 16: gzip
  std::vector<unsigned char> out(deflateBound(&stream, bytes.size()) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  const size_t size = stream.total_out;
  deflateEnd(&stream);
  return size;
}

size_t FileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
}

}  // namespace
}  // namespace vq::exports

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  const int characters = argc > 2 ? std::atoi(argv[2]) : 1000;
  std::printf("%d-character Explode\n%-10s %12s %12s %9s %9s\n", characters, "format", "bytes",
              "gzipped", "seconds", "peak MB");
  for (const vq::exports::Format& format : vq::exports::kFormats) {
    const std::string path = folder + "/" + format.file;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      const double seconds = vq::exports::WriteOne(vq::exports::ExplodeMovie(characters), path);
      if (write(pipeEnds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
      _exit(0);
    }
    close(pipeEnds[1]);
    double seconds = -1;
    const bool told = read(pipeEnds[0], &seconds, sizeof seconds) == sizeof seconds;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s: the export failed\n", format.name);
      return 1;
    }
    std::printf("%-10s %12zu %12zu %9.3f %9.1f\n", format.name, vq::exports::FileSize(path),
                vq::exports::GzippedSize(path), seconds, usage.ru_maxrss / 1024.0);
  }
  return 0;
}
