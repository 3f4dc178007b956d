#pragma once
// A ZIP archive made whole in memory, so that it reaches the disk in one replacement like
// every file the program writes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vq::exports::lottie {

struct ZipEntry {
  std::string name;  // its path in the archive, UTF-8, "/" between folders
  std::string_view content;
};

/// The entries in one archive, in their order, each deflated where that makes it smaller and
/// stored as it is otherwise. Each carries the same fixed date, so the same entries give the
/// same bytes anywhere. Throws std::length_error for an archive past the classic format's 4 GiB
/// and 65,535 entries.
std::vector<uint8_t> ZipArchive(std::span<const ZipEntry> entries);

}  // namespace vq::exports::lottie
