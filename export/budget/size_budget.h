#pragma once
// A cap on an export's size: the format's quality levels searched for the best that fits.

#include "export/export_format.h"
#include "model/movie.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace vq::exports::budget {

/// What the search chose and wrote.
struct BudgetChoice {
  int level = 0;               // the format's quality level (ExportOptions::qualityLevel)
  std::uint64_t bytes = 0;     // the file's size
  int encodes = 0;             // the tries it took, the one written among them
  std::optional<double> ssim;  // the written file read back against the movie, where it can be
};

/// No level of the format fits under the cap. Nothing was written.
class CapNotMet : public std::runtime_error {
 public:
  CapNotMet(std::uint64_t smallest, std::uint64_t cap);
  std::uint64_t smallest() const { return smallest_; }

 private:
  std::uint64_t smallest_;
};

/// Writes movie to path in format at the best quality level whose file takes at most
/// options.maxBytes bytes, whole or not at all. Level 0 is tried first, and is the only try
/// when it fits; then the level is guessed from how far the sizes lie from the cap, and
/// narrowed. Each try goes into a scratch file beside path, and the best fit takes path's place
/// through io's replacement; no scratch file stays. Throws CapNotMet when even the last level
/// is over the cap, std::invalid_argument for a format without levels or options without a
/// cap, and whatever the format's writer throws (ExportCancelled from progress among them).
BudgetChoice WriteUnderCap(const ExportFormat& format, const model::Movie& movie,
                           const ExportOptions& options, const std::string& path,
                           const ExportProgress& progress);

/// A number of bytes as a person reads it: "11,810".
std::string GroupedDigits(std::uint64_t number);

}  // namespace vq::exports::budget
