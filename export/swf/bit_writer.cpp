/*
 * Packs SWF bit fields, most significant bit first, through a 64-bit accumulator that emits each
 * byte as it fills. Byte writes first pad the open byte with zeros, and multi-byte integers go low
 * byte first.
 */
#include "export/swf/bit_writer.h"

#include <bit>
#include <stdexcept>

namespace vq::exports::swf {

int CountUbits(uint32_t value) { return std::bit_width(value); }

int CountSbits(int32_t value) {
  if (value == 0) return 0;
  // For example, 5 needs 3 magnitude bits plus a sign bit, so 4; for -4 the complement is 3, so 2
  // + 1 = 3 bits (100).
  const uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : value;
  return std::bit_width(magnitude) + 1;
}

void BitWriter::WriteUbits(int bits, uint32_t value) {
  if (bits < 0 || bits > 32 || (bits < 32 && (value >> bits) != 0)) {
    throw std::logic_error("value does not fit its bit field");
  }
  // At most 7 bits stay pending between calls, so with 32 new ones the accumulator never holds
  // more than 39 bits.
  pending_ = (pending_ << bits) | value;
  pendingBits_ += bits;
  while (pendingBits_ >= 8) {
    pendingBits_ -= 8;
    out_.push_back(static_cast<uint8_t>(pending_ >> pendingBits_));
  }
  pending_ &= (uint64_t{1} << pendingBits_) - 1;
}

void BitWriter::WriteSbits(int bits, int32_t value) {
  if (bits < 32 && CountSbits(value) > bits) {
    throw std::logic_error("value does not fit its bit field");
  }
  // Clears the sign-extended upper bits, so -3 in 4 bits becomes 0xD.
  const uint32_t mask = bits == 32 ? ~0u : (1u << bits) - 1;
  WriteUbits(bits, static_cast<uint32_t>(value) & mask);
}

void BitWriter::Align() {
  if (pendingBits_ > 0) WriteUbits(8 - pendingBits_, 0);
}

void BitWriter::WriteU8(uint8_t value) {
  Align();
  out_.push_back(value);
}

void BitWriter::WriteU16(uint16_t value) {
  Align();
  out_.push_back(static_cast<uint8_t>(value));
  out_.push_back(static_cast<uint8_t>(value >> 8));
}

void BitWriter::WriteU32(uint32_t value) {
  WriteU16(static_cast<uint16_t>(value));
  WriteU16(static_cast<uint16_t>(value >> 16));
}

void BitWriter::WriteBytes(std::span<const uint8_t> bytes) {
  Align();
  out_.insert(out_.end(), bytes.begin(), bytes.end());
}

}  // namespace vq::exports::swf
