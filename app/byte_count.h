#pragma once
// A number of bytes as a user writes it on the command line: "12000", "12K", "1.5 MiB".

#include <cstdint>
#include <string>
#include <variant>

namespace vq::app {

/// The bytes that text names: a number, whole or with a decimal fraction, then optionally a
/// unit, case ignored: B; K or KB (1,000), M or MB, G or GB; KiB (1,024), MiB, GiB. A
/// fraction of a byte is dropped. At least 1 byte. Otherwise the reason it is refused.
std::variant<std::uint64_t, std::string> ParseByteCount(const std::string& text);

}  // namespace vq::app
