#include "export/raster/gif/lossy_gif.h"

#include "export/raster/gif/lossy_lzw.h"

#include <algorithm>
#include <stdexcept>

namespace vq::exports {
namespace {

constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControl = 0xF9;
constexpr std::size_t kHeaderBytes = 6 + 7;  // "GIF89a", then the logical screen descriptor
constexpr std::size_t kImageDescriptorBytes = 9;
constexpr std::size_t kLargestSubBlock = 255;

// The bytes of a GIF read from the front, each read checked against the end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::span<const uint8_t> Take(std::size_t count) {
    if (count > bytes_.size() - at_) throw std::runtime_error("the GIF ends too soon");
    const auto taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }
  uint8_t Byte() { return Take(1)[0]; }

  // A run of sub-blocks up to its empty one: the sizes and data as they stand, and the data
  // alone joined.
  std::span<const uint8_t> SubBlocks(std::vector<uint8_t>& data) {
    const std::size_t start = at_;
    for (std::size_t size; (size = Byte()) != 0;) {
      const auto block = Take(size);
      data.insert(data.end(), block.begin(), block.end());
    }
    return bytes_.subspan(start, at_ - start);
  }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A colour table's flag and size, as the low bits of a descriptor's packed byte hold them.
std::size_t ColourTableBytes(uint8_t packed) {
  return (packed & 0x80) ? 3u << ((packed & 0x07) + 1) : 0;
}

std::vector<PaletteColour> Palette(std::span<const uint8_t> table) {
  std::vector<PaletteColour> palette(table.size() / 3);
  for (std::size_t entry = 0; entry < palette.size(); ++entry) {
    palette[entry] = {table[3 * entry], table[3 * entry + 1], table[3 * entry + 2]};
  }
  return palette;
}

void AppendSubBlocks(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  for (std::size_t at = 0; at < data.size(); at += kLargestSubBlock) {
    const std::size_t size = std::min(kLargestSubBlock, data.size() - at);
    out.push_back(static_cast<uint8_t>(size));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  out.push_back(0);
}

uint16_t Little16(std::span<const uint8_t> bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::vector<uint8_t> RecodeGifLossy(std::span<const uint8_t> gif, int threshold) {
  Reader reader(gif);
  std::vector<uint8_t> out;
  out.reserve(gif.size());
  const auto copy = [&](std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  const auto header = reader.Take(kHeaderBytes);
  if (!std::equal(header.begin(), header.begin() + 3, "GIF")) {
    throw std::runtime_error("not a GIF file");
  }
  copy(header);
  const auto globalTable = reader.Take(ColourTableBytes(header[10]));
  copy(globalTable);
  const std::vector<PaletteColour> globalPalette = Palette(globalTable);
  int transparentIndex = -1;  // of the next image, from its graphic control extension
  for (;;) {
    const uint8_t introducer = reader.Byte();
    out.push_back(introducer);
    if (introducer == kTrailer) return out;
    if (introducer == kExtension) {
      const uint8_t label = reader.Byte();
      out.push_back(label);
      std::vector<uint8_t> data;
      copy(reader.SubBlocks(data));
      if (label == kGraphicControl && data.size() >= 4) {
        transparentIndex = (data[0] & 0x01) ? data[3] : -1;
      }
      continue;
    }
    if (introducer != kImage) throw std::runtime_error("a GIF block of an unknown kind");
    const auto descriptor = reader.Take(kImageDescriptorBytes);
    copy(descriptor);
    const auto localTable = reader.Take(ColourTableBytes(descriptor[8]));
    copy(localTable);
    const uint8_t minCodeSize = reader.Byte();
    out.push_back(minCodeSize);
    std::vector<uint8_t> codes;
    reader.SubBlocks(codes);
    const std::size_t pixels =
        static_cast<std::size_t>(Little16(descriptor, 4)) * Little16(descriptor, 6);
    const std::vector<PaletteColour> localPalette = Palette(localTable);
    const std::span<const PaletteColour> palette =
        localTable.empty() ? globalPalette : localPalette;
    const std::vector<uint8_t> indices = DecodeLzw(codes, minCodeSize, pixels);
    AppendSubBlocks(EncodeLossyLzw(indices, {.minCodeSize = minCodeSize,
                                             .palette = palette,
                                             .transparentIndex = transparentIndex,
                                             .threshold = threshold}),
                    out);
    transparentIndex = -1;
  }
}

}  // namespace vq::exports
