/*
 * Builds a compressed SWF file. An uncompressed eight-byte prefix holds "CWS", the version and the
 * total uncompressed length, and everything after it is one zlib stream. CompressMovie encodes the
 * frame rectangle, rate and count, checks that the length fits 32 bits, then feeds that encoding
 * and each tag buffer in order through a single Deflater. The stream is finished on the last
 * buffer.
 */
#include "swf/movie_file.h"

#include "swf/bit_writer.h"
#include "swf/tag_writer.h"

#include <zlib.h>

#include <limits>
#include <new>
#include <stdexcept>

namespace swf {
namespace {

// Deflates a series of buffers as one zlib stream.
class Deflater {
 public:
  Deflater() {
    // A failed initialisation is reported as std::bad_alloc.
    if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Add(std::span<const uint8_t> input, bool last, std::vector<uint8_t>& out) {
    stream_.next_in = const_cast<Bytef*>(input.data());
    stream_.avail_in = static_cast<uInt>(input.size());
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      // When the output is full, capacity doubles plus 4096, so an empty vector starts at 4096
      // bytes.
      if (out.size() == out.capacity()) out.reserve(out.capacity() * 2 + 4096);
      const std::size_t before = out.size();
      // zlib writes into the spare capacity, and the vector is then cut back to what it wrote.
      out.resize(out.capacity());
      stream_.next_out = out.data() + before;
      stream_.avail_out = static_cast<uInt>(out.size() - before);
      const int result = deflate(&stream_, flush);
      out.resize(out.size() - stream_.avail_out);
      if (result == Z_STREAM_END) return;
      if (result != Z_OK && result != Z_BUF_ERROR) throw std::runtime_error("compression failed");
      // Z_BUF_ERROR only means no progress this round. Without Z_FINISH, the loop ends once all
      // input is consumed. With it, the loop ends only at Z_STREAM_END.
      if (!last && stream_.avail_in == 0) return;
    }
  }

 private:
  z_stream stream_{};
};

}  // namespace

std::vector<uint8_t> CompressMovie(const MovieHeader& header,
                                   std::initializer_list<std::span<const uint8_t>> tags) {
  std::vector<uint8_t> frameFields;
  BitWriter writer(frameFields);
  WriteRect(writer, header.frameSize);
  writer.WriteU16(header.frameRate);
  writer.WriteU16(header.frameCount);

  // The uncompressed length of the whole file: 8 for signature, version and length field, plus the
  // frame fields and every tag byte.
  uint64_t length = 8 + frameFields.size();
  uint64_t tagBytes = 0;
  for (const auto& part : tags) tagBytes += part.size();
  length += tagBytes;
  if (length > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("the movie is too large for the SWF format");
  }

  std::vector<uint8_t> file;
  // Reserves about a quarter of the tag bytes as a guess at the compressed size.
  file.reserve(static_cast<std::size_t>(tagBytes / 4 + 64));
  BitWriter fileWriter(file);
  fileWriter.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("CWS"), 3));
  fileWriter.WriteU8(header.version);
  fileWriter.WriteU32(static_cast<uint32_t>(length));

  Deflater deflater;
  deflater.Add(frameFields, false, file);
  std::size_t index = 0;
  // Only the final buffer finishes the stream.
  for (const auto& part : tags) deflater.Add(part, ++index == tags.size(), file);
  return file;
}

}  // namespace swf
