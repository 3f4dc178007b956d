#pragma once
// Writes the bit fields and little-endian integers of SWF records.

#include <cstdint>
#include <span>
#include <vector>

namespace vq::exports::swf {

/// Bits an unsigned value needs (0 for 0).
int CountUbits(uint32_t value);
/// Bits a signed value needs in two's complement (0 for 0, 2 for -1 and 1).
int CountSbits(int32_t value);
/// Bits a 16.16 fixed-point value needs; the same rule as signed values.
inline int CountFbits(int32_t value) { return CountSbits(value); }

/// Appends to a byte buffer. Bit fields fill bytes from the most significant bit; every byte
/// field starts on a byte boundary, so byte writes align first. A value that does not fit its
/// field is a programming error and throws std::logic_error rather than corrupting the file.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  void WriteBit(bool bit) { WriteUbits(1, bit ? 1 : 0); }
  void WriteUbits(int bits, uint32_t value);
  void WriteSbits(int bits, int32_t value);
  void WriteFbits(int bits, int32_t value) { WriteSbits(bits, value); }
  /// Pads the open byte with zero bits.
  void Align();
  /// Bits written into the open byte (0 when the next bit starts a byte).
  int OpenBits() const { return pendingBits_; }

  void WriteU8(uint8_t value);
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  void WriteBytes(std::span<const uint8_t> bytes);

 private:
  std::vector<uint8_t>& out_;
  uint64_t pending_ = 0;  // bits not yet written, in the low pendingBits_ bits
  int pendingBits_ = 0;
};

}  // namespace vq::exports::swf
