#include "export/lottie/gzip.h"

#include "base/c_handle.h"

#include <libdeflate.h>

#include <new>

namespace vq::exports::lottie {
namespace {

// The strongest level: a sticker counts its bytes, and its documents are small enough that the
// time does not show.
constexpr int kCompressionLevel = 12;

}  // namespace

std::vector<uint8_t> Gzipped(std::string_view text) {
  const vq::CHandle<libdeflate_compressor, libdeflate_free_compressor> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) throw std::bad_alloc();
  std::vector<uint8_t> stream(libdeflate_gzip_compress_bound(compressor.get(), text.size()));
  // The bound holds any input, so the compressor always finds the room it needs.
  stream.resize(libdeflate_gzip_compress(compressor.get(), text.data(), text.size(), stream.data(),
                                         stream.size()));
  return stream;
}

}  // namespace vq::exports::lottie
