#include "export/raster/gif/lossy_gif.h"

#include "export/raster/gif/lossy_lzw.h"

#include <algorithm>
#include <optional>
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

// GIF's disposals that take a frame's rectangle off the canvas before the next one is drawn.
constexpr int kRestoreBackground = 2;
constexpr int kRestorePrevious = 3;

// A frame's pixels as read, waiting to be coded anew.
struct Frame {
  std::size_t left = 0, top = 0, width = 0, height = 0;
  std::vector<PaletteColour> palette;
  int transparentIndex = -1;
  int disposal = 0;
  uint8_t minCodeSize = 8;
  std::vector<uint8_t> indices;

  // Whether the frame draws the canvas pixel (x, y) anew: it lies in the rectangle and is not
  // transparent, which would let the pixel below show through.
  bool Draws(std::size_t x, std::size_t y) const {
    if (x < left || y < top || x >= left + width || y >= top + height) return false;
    const std::size_t at = (y - top) * width + (x - left);
    return at < indices.size() && indices[at] != transparentIndex;
  }
};

// Where a frame's pixels may be coded near their colours: only where the frame after it draws
// them anew, or where the frame is taken off before it; else an approximation would stay on the
// canvas, frame after frame, as a trail of specks. The last frame, shown longest, is exact.
std::vector<uint8_t> MayApproximate(const Frame& frame, const Frame* next) {
  std::vector<uint8_t> may(frame.indices.size(), 0);
  if (next == nullptr) return may;
  const bool cleared = frame.disposal == kRestoreBackground || frame.disposal == kRestorePrevious;
  for (std::size_t at = 0; at < may.size(); ++at) {
    may[at] = cleared || next->Draws(frame.left + at % frame.width, frame.top + at / frame.width);
  }
  return may;
}

std::vector<uint8_t> Recoded(const Frame& frame, const Frame* next, int threshold) {
  const std::vector<uint8_t> may = MayApproximate(frame, next);
  return EncodeLossyLzw(frame.indices, {.minCodeSize = frame.minCodeSize,
                                        .palette = frame.palette,
                                        .transparentIndex = frame.transparentIndex,
                                        .threshold = threshold,
                                        .mayApproximate = may});
}

}  // namespace

std::vector<uint8_t> RecodeGifLossy(std::span<const uint8_t> gif, int threshold) {
  Reader reader(gif);
  // Each frame is coded once the frame after it is read: the bytes between them wait.
  std::vector<uint8_t> out, waiting;
  std::optional<Frame> pending;
  const auto copy = [&](std::span<const uint8_t> bytes) {
    waiting.insert(waiting.end(), bytes.begin(), bytes.end());
  };
  const auto flush = [&](const Frame* next) {
    if (pending) AppendSubBlocks(Recoded(*pending, next, threshold), out);
    out.insert(out.end(), waiting.begin(), waiting.end());
    waiting.clear();
  };
  const auto header = reader.Take(kHeaderBytes);
  if (!std::equal(header.begin(), header.begin() + 3, "GIF")) {
    throw std::runtime_error("not a GIF file");
  }
  copy(header);
  const auto globalTable = reader.Take(ColourTableBytes(header[10]));
  copy(globalTable);
  const std::vector<PaletteColour> globalPalette = Palette(globalTable);
  Frame frame;  // the next image's, from its graphic control extension
  for (;;) {
    const uint8_t introducer = reader.Byte();
    waiting.push_back(introducer);
    if (introducer == kTrailer) {
      flush(nullptr);
      return out;
    }
    if (introducer == kExtension) {
      const uint8_t label = reader.Byte();
      waiting.push_back(label);
      std::vector<uint8_t> data;
      copy(reader.SubBlocks(data));
      if (label == kGraphicControl && data.size() >= 4) {
        frame.transparentIndex = (data[0] & 0x01) ? data[3] : -1;
        frame.disposal = (data[0] >> 2) & 0x07;
      }
      continue;
    }
    if (introducer != kImage) throw std::runtime_error("a GIF block of an unknown kind");
    const auto descriptor = reader.Take(kImageDescriptorBytes);
    copy(descriptor);
    if (descriptor[8] & 0x40) throw std::runtime_error("an interlaced GIF frame");
    frame.left = Little16(descriptor, 0);
    frame.top = Little16(descriptor, 2);
    frame.width = Little16(descriptor, 4);
    frame.height = Little16(descriptor, 6);
    const auto localTable = reader.Take(ColourTableBytes(descriptor[8]));
    copy(localTable);
    frame.palette = localTable.empty() ? globalPalette : Palette(localTable);
    frame.minCodeSize = reader.Byte();
    waiting.push_back(frame.minCodeSize);
    std::vector<uint8_t> codes;
    reader.SubBlocks(codes);
    frame.indices = DecodeLzw(codes, frame.minCodeSize, frame.width * frame.height);
    // The bytes waiting end with this frame's header, so they follow the pending frame's codes.
    flush(&frame);
    pending = std::move(frame);
    frame = Frame{};
  }
}

}  // namespace vq::exports
