#include "export/swf/movie_file.h"

#include "base/c_handle.h"

#include "export/swf/bit_writer.h"
#include "export/swf/tag_writer.h"

#include <libdeflate.h>

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace vq::exports::swf {
namespace {

// On movies of many similar placements libdeflate's level 6 writes as little as zlib's best
// level in an eighth of its time. Levels 7 to 9 gain under 0.5% for 1.3 to 4.6 times the
// time; 10 to 12 write 4 to 5% less for 3.5 to 10 times the time and 6 MB more memory.
constexpr int kCompressionLevel = 6;

}  // namespace

std::vector<uint8_t> StartMovie(const MovieHeader& header) {
  std::vector<uint8_t> movie;
  BitWriter writer(movie);
  WriteRect(writer, header.frameSize);
  writer.WriteU16(header.frameRate);
  writer.WriteU16(header.frameCount);
  return movie;
}

std::vector<uint8_t> CompressMovie(const MovieHeader& header, std::span<const uint8_t> movie) {
  const uint64_t length = 8 + uint64_t{movie.size()};
  if (length > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("the movie is too large for the SWF format");
  }

  const vq::CHandle<libdeflate_compressor, libdeflate_free_compressor> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) throw std::bad_alloc();
  // Room for the worst case, left unfilled: only the pages the compressed stream reaches are
  // ever touched, and only those bytes are copied into the file.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), movie.size());
  const std::unique_ptr<uint8_t[]> stream(new uint8_t[bound]);
  const std::size_t compressed =
      libdeflate_zlib_compress(compressor.get(), movie.data(), movie.size(), stream.get(), bound);
  if (compressed == 0) throw std::runtime_error("the movie could not be compressed");
  std::vector<uint8_t> file(8);
  file.reserve(8 + compressed);
  file.insert(file.end(), stream.get(), stream.get() + compressed);

  file[0] = 'C';  // zlib-compressed after the first eight bytes
  file[1] = 'W';
  file[2] = 'S';
  file[3] = header.version;
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return file;
}

}  // namespace vq::exports::swf
