#include "export/lottie/zip_archive.h"

#include "base/c_handle.h"

#include <libdeflate.h>

#include <limits>
#include <new>
#include <stdexcept>

namespace vq::exports::lottie {
namespace {

// The archive's few records are laid out here; libdeflate, which the program carries for its
// movies already, deflates and checks the contents. (A ZIP library would bring OpenSSL into
// every start of the program for two entries.)

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr uint16_t kVersionNeeded = 20;  // deflate
constexpr uint16_t kNameIsUtf8 = 1 << 11;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// 2 January 1980, midnight, as MS-DOS dates it: (year - 1980) << 9 | month << 5 | day.
constexpr uint16_t kEntryTime = 0;
constexpr uint16_t kEntryDate = 1 << 5 | 2;
// The strongest level: a dotLottie counts its bytes, and its documents are small.
constexpr int kCompressionLevel = 12;

struct Packed {
  uint16_t method;
  uint32_t crc;
  std::vector<uint8_t> bytes;
};

Packed Pack(std::string_view content, libdeflate_compressor* compressor) {
  Packed packed{kDeflated, libdeflate_crc32(0, content.data(), content.size()), {}};
  packed.bytes.resize(content.size());
  // Nothing written means the deflated stream would not be smaller.
  const std::size_t size = libdeflate_deflate_compress(compressor, content.data(), content.size(),
                                                       packed.bytes.data(), packed.bytes.size());
  if (size == 0) {
    packed.method = kStored;
    packed.bytes.assign(content.begin(), content.end());
  } else {
    packed.bytes.resize(size);
  }
  return packed;
}

// Little-endian fields, as every ZIP record holds them.
class Records {
 public:
  void U16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
  }
  void Bytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  std::size_t Size() const { return bytes_.size(); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

template <typename Number>
Number Fitting(std::size_t value) {
  if (value > std::numeric_limits<Number>::max()) {
    throw std::length_error("too large for a ZIP archive");
  }
  return static_cast<Number>(value);
}

// The fields a local header and its central entry share, from the version needed on.
void EntryFields(Records& out, const ZipEntry& entry, const Packed& packed) {
  out.U16(kVersionNeeded);
  out.U16(kNameIsUtf8);
  out.U16(packed.method);
  out.U16(kEntryTime);
  out.U16(kEntryDate);
  out.U32(packed.crc);
  out.U32(Fitting<uint32_t>(packed.bytes.size()));
  out.U32(Fitting<uint32_t>(entry.content.size()));
  out.U16(Fitting<uint16_t>(entry.name.size()));
  out.U16(0);  // no extra field
}

}  // namespace

std::vector<uint8_t> ZipArchive(std::span<const ZipEntry> entries) {
  const vq::CHandle<libdeflate_compressor, libdeflate_free_compressor> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) throw std::bad_alloc();
  Records archive, directory;
  for (const ZipEntry& entry : entries) {
    const Packed packed = Pack(entry.content, compressor.get());
    const uint32_t offset = Fitting<uint32_t>(archive.Size());
    archive.U32(kLocalHeader);
    EntryFields(archive, entry, packed);
    archive.Text(entry.name);
    archive.Bytes(packed.bytes);

    directory.U32(kCentralHeader);
    directory.U16(kVersionNeeded);  // made by: MS-DOS attributes, the version it needs
    EntryFields(directory, entry, packed);
    directory.U16(0);  // no comment
    directory.U16(0);  // on the first disk
    directory.U16(0);  // internal attributes
    directory.U32(0);  // external attributes
    directory.U32(offset);
    directory.Text(entry.name);
  }
  const uint32_t directoryOffset = Fitting<uint32_t>(archive.Size());
  const uint32_t directorySize = Fitting<uint32_t>(directory.Size());
  archive.Bytes(directory.Take());
  const uint16_t count = Fitting<uint16_t>(entries.size());
  archive.U32(kEndOfCentralDirectory);
  archive.U16(0);  // this disk
  archive.U16(0);  // the disk the directory starts on
  archive.U16(count);
  archive.U16(count);
  archive.U32(directorySize);
  archive.U32(directoryOffset);
  archive.U16(0);  // no comment
  Fitting<uint32_t>(archive.Size());
  return archive.Take();
}

}  // namespace vq::exports::lottie
