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

/// The entries deflated into one archive, in their order. Each carries the same fixed time, so
/// the same entries give the same bytes (in one time zone: ZIP keeps local times). Throws
/// std::runtime_error with libzip's message when it cannot be made.
std::vector<uint8_t> ZipArchive(std::span<const ZipEntry> entries);

}  // namespace vq::exports::lottie
