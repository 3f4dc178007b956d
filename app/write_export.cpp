/*
 * Writes the export directly when no size cap is set. With a cap, it hands the export to the
 * budget's WriteUnderCap and turns the chosen level into a line for the user.
 */
#include "app/write_export.h"

#include "export/budget/size_budget.h"

#include <cstdio>

namespace vq::app {

std::optional<std::string> WriteExport(const exports::ExportFormat& format,
                                       const model::Movie& movie,
                                       const exports::ExportOptions& options,
                                       const std::string& path,
                                       const exports::ExportProgress& progress) {
  if (!options.maxBytes) {
    format.write(movie, options, path, progress);
    return std::nullopt;
  }
  const exports::budget::BudgetChoice choice =
      exports::budget::WriteUnderCap(format, movie, options, path, progress);
  // This copy carries the chosen level, so describeLevel describes the level actually written, not
  // the one asked for.
  exports::ExportOptions chosen = options;
  chosen.qualityLevel = choice.level;
  std::string line = path + ": " + format.describeLevel(choice.level, chosen) + ", " +
                     exports::budget::GroupedDigits(choice.bytes) + " bytes under the cap of " +
                     exports::budget::GroupedDigits(*options.maxBytes);
  // SSIM is added only when the budget measured it; four decimals, as in 0.9995, fit the 16-byte
  // buffer.
  if (choice.ssim) {
    char ssim[16];
    std::snprintf(ssim, sizeof ssim, "%.4f", *choice.ssim);
    line += ", SSIM ";
    line += ssim;
  }
  return line;
}

}  // namespace vq::app
