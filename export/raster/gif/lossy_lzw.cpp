#include "export/raster/gif/lossy_lzw.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace vq::exports {
namespace {

// GIF's LZW: codes of at most 12 bits, so a dictionary of 4096 entries.
constexpr int kMaxCodeBits = 12;
constexpr int kDictionarySize = 1 << kMaxCodeBits;

void CheckMinCodeSize(int minCodeSize) {
  if (minCodeSize < 2 || minCodeSize > 8) {
    throw std::runtime_error("a GIF image's LZW code size is not 2 to 8 bits");
  }
}

// Codes packed from the lowest bit up, as GIF stores them.
class CodeWriter {
 public:
  void Put(int code, int bits) {
    pending_ |= static_cast<uint32_t>(code) << pendingBits_;
    pendingBits_ += bits;
    for (; pendingBits_ >= 8; pendingBits_ -= 8, pending_ >>= 8) {
      bytes_.push_back(static_cast<uint8_t>(pending_));
    }
  }
  std::vector<uint8_t> Finish() {
    if (pendingBits_ > 0) bytes_.push_back(static_cast<uint8_t>(pending_));
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t pending_ = 0;
  int pendingBits_ = 0;
};

// The encoder's dictionary as a tree of strings: entry `code` extended by one index. Its
// children are found by index through a hash table, and walked as a list when any near one
// will do.
class Dictionary {
 public:
  explicit Dictionary(int roots) : roots_(roots) { Clear(); }

  // Back to the roots alone; the next entry is `roots + 2`, after the clear and end codes.
  void Clear() {
    std::fill(std::begin(slotKey_), std::end(slotKey_), kFree);
    std::fill_n(firstChild_, roots_, uint16_t{0});
    next_ = roots_ + 2;
  }

  // The entry `code` extended by `index`, or 0 for none (no entry extends to a root).
  int Child(int code, int index) const {
    const int32_t key = Key(code, index);
    for (uint32_t slot = Slot(key);; slot = (slot + 1) & kSlotMask) {
      if (slotKey_[slot] == key) return slotChild_[slot];
      if (slotKey_[slot] == kFree) return 0;
    }
  }
  int FirstChild(int code) const { return firstChild_[code]; }
  int NextSibling(int code) const { return nextSibling_[code]; }
  int LastIndex(int code) const { return lastIndex_[code]; }

  // Adds `code` extended by `index` and returns its code.
  int Add(int code, int index) {
    const int added = next_++;
    const int32_t key = Key(code, index);
    uint32_t slot = Slot(key);
    while (slotKey_[slot] != kFree) slot = (slot + 1) & kSlotMask;
    slotKey_[slot] = key;
    slotChild_[slot] = static_cast<uint16_t>(added);
    lastIndex_[added] = static_cast<uint8_t>(index);
    nextSibling_[added] = firstChild_[code];
    firstChild_[code] = static_cast<uint16_t>(added);
    firstChild_[added] = 0;
    return added;
  }

 private:
  // Twice as many slots as entries, so probes stay short.
  static constexpr int kSlotBits = kMaxCodeBits + 1;
  static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  static constexpr int32_t kFree = -1;

  int32_t Key(int code, int index) const { return code * roots_ + index; }
  static uint32_t Slot(int32_t key) {
    return (static_cast<uint32_t>(key) * 2654435761u) >> (32 - kSlotBits);
  }

  int roots_;
  int next_ = 0;
  int32_t slotKey_[1 << kSlotBits];
  uint16_t slotChild_[1 << kSlotBits];
  uint16_t firstChild_[kDictionarySize] = {};
  uint16_t nextSibling_[kDictionarySize] = {};
  uint8_t lastIndex_[kDictionarySize] = {};
};

// What a pixel missed its colour by, per channel, carried into the next.
struct ColourError {
  int red = 0;
  int green = 0;
  int blue = 0;
};

int SquaredDistance(PaletteColour a, int red, int green, int blue) {
  const int r = a.red - red, g = a.green - green, b = a.blue - blue;
  return r * r + g * g + b * b;
}

// Three quarters of the error is passed on: enough to steer the next choice back across the
// true colour, little enough that an old error fades.
int Carried(int wanted, uint8_t got) { return (wanted - got) * 3 / 4; }

}  // namespace

std::vector<uint8_t> DecodeLzw(std::span<const uint8_t> codes, int minCodeSize,
                               std::size_t pixels) {
  CheckMinCodeSize(minCodeSize);
  const int clear = 1 << minCodeSize, end = clear + 1;
  uint16_t prefix[kDictionarySize];
  uint8_t suffix[kDictionarySize];
  uint8_t first[kDictionarySize];
  uint16_t length[kDictionarySize];
  for (int root = 0; root < clear; ++root) {
    suffix[root] = first[root] = static_cast<uint8_t>(root);
    length[root] = 1;
  }
  std::vector<uint8_t> indices;
  indices.reserve(pixels);
  int bits = minCodeSize + 1, next = clear + 2, previous = -1;
  uint32_t pending = 0;
  int pendingBits = 0;
  std::size_t at = 0;
  while (indices.size() < pixels) {
    for (; pendingBits < bits && at < codes.size(); pendingBits += 8) {
      pending |= static_cast<uint32_t>(codes[at++]) << pendingBits;
    }
    if (pendingBits < bits) break;
    const int code = static_cast<int>(pending & ((1u << bits) - 1));
    pending >>= bits;
    pendingBits -= bits;
    if (code == clear) {
      bits = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    // After a clear only a root may come; after that, an entry known or the one being made.
    const bool known =
        previous < 0 ? code < clear : code < next || (code == next && next < kDictionarySize);
    if (!known) {
      throw std::runtime_error("a GIF image's LZW codes do not hold together");
    }
    if (previous >= 0 && next < kDictionarySize) {
      // The entry the encoder added: the string before, extended by this one's first index
      // (its own first index when the code is that very entry).
      prefix[next] = static_cast<uint16_t>(previous);
      suffix[next] = code == next ? first[previous] : first[code];
      first[next] = first[previous];
      length[next] = static_cast<uint16_t>(length[previous] + 1);
      if (++next >= (1 << bits) && bits < kMaxCodeBits) ++bits;
    }
    const std::size_t start = indices.size();
    indices.resize(start + length[code]);
    for (int walk = code, place = length[code]; place > 0; walk = prefix[walk]) {
      indices[start + static_cast<std::size_t>(--place)] = suffix[walk];
    }
    previous = code;
  }
  if (indices.size() > pixels) indices.resize(pixels);
  return indices;
}

std::vector<uint8_t> EncodeLossyLzw(std::span<const uint8_t> indices, const LossyCoding& coding) {
  CheckMinCodeSize(coding.minCodeSize);
  const int clear = 1 << coding.minCodeSize, end = clear + 1;
  const int reach = coding.threshold * coding.threshold;
  // Only a colour of the palette other than the transparent one stands in for another.
  const auto nearable = [&](int index) {
    return index != coding.transparentIndex &&
           static_cast<std::size_t>(index) < coding.palette.size();
  };
  const auto mayApproximate = [&](std::size_t pixel) {
    return coding.mayApproximate.empty() ||
           (pixel < coding.mayApproximate.size() && coding.mayApproximate[pixel]);
  };
  Dictionary dictionary(clear);
  CodeWriter writer;
  int bits = coding.minCodeSize + 1;
  writer.Put(clear, bits);
  std::size_t at = 0;
  while (at < indices.size()) {
    int code = indices[at];
    if (code >= clear) throw std::invalid_argument("a palette index past the LZW code size");
    ColourError error;
    for (++at; at < indices.size(); ++at) {
      const int index = indices[at];
      int taken = dictionary.Child(code, index);
      if (taken == 0 && reach > 0 && nearable(index) && mayApproximate(at)) {
        // The child nearest the colour wanted, among those close enough to the pixel's own.
        const PaletteColour own = coding.palette[index];
        const int red = own.red + error.red, green = own.green + error.green,
                  blue = own.blue + error.blue;
        int nearest = reach + 1;
        for (int child = dictionary.FirstChild(code); child != 0;
             child = dictionary.NextSibling(child)) {
          const int candidate = dictionary.LastIndex(child);
          if (!nearable(candidate)) continue;
          const PaletteColour colour = coding.palette[candidate];
          if (SquaredDistance(colour, own.red, own.green, own.blue) > reach) continue;
          const int distance = SquaredDistance(colour, red, green, blue);
          if (distance < nearest) {
            nearest = distance;
            taken = child;
          }
        }
      }
      if (taken == 0) break;
      if (nearable(index)) {
        const PaletteColour own = coding.palette[index];
        const PaletteColour got = coding.palette[dictionary.LastIndex(taken)];
        error = {Carried(own.red + error.red, got.red), Carried(own.green + error.green, got.green),
                 Carried(own.blue + error.blue, got.blue)};
      } else {
        error = {};
      }
      code = taken;
    }
    writer.Put(code, bits);
    if (at == indices.size()) break;
    // The decoder adds the same entry on reading the next code, and widens its codes as the
    // encoder does here.
    const int added = dictionary.Add(code, indices[at]);
    if (added >= (1 << bits) && bits < kMaxCodeBits) ++bits;
    if (added == kDictionarySize - 1) {
      writer.Put(clear, bits);
      dictionary.Clear();
      bits = coding.minCodeSize + 1;
    }
  }
  writer.Put(end, bits);
  return writer.Finish();
}

}  // namespace vq::exports
