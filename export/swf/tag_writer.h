#pragma once
// Encoders of the SWF records and tags, each with the fewest bits its fields allow.

#include "export/swf/bit_writer.h"
#include "export/swf/tags.h"

#include <cstdint>
#include <vector>

namespace vq::exports::swf {

void WriteRect(BitWriter& writer, const Rect& rect);
/// The translation takes at least minTranslateBits, more where its values need them, and more
/// again with alignTranslation where that ends its first value on a byte boundary.
void WriteMatrix(BitWriter& writer, const Matrix& matrix, int minTranslateBits = 0,
                 bool alignTranslation = false);
void WriteColorTransform(BitWriter& writer, const ColorTransform& transform);

/// Appends one tag, header included (the short header when the body is under 63 bytes).
void WriteTag(std::vector<uint8_t>& out, const Tag& tag);

}  // namespace vq::exports::swf
