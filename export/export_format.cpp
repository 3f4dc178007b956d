#include "export/export_format.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace exports {
namespace {

// One row per format; each exporter adds its own.
constexpr std::array<ExportFormat, 0> kFormats{};

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::span<const ExportFormat> ExportFormats() { return kFormats; }

const ExportFormat* ExportFormatFor(std::string_view path) {
  for (const ExportFormat& format : kFormats) {
    if (EndsWithIgnoringCase(path, format.extension)) return &format;
  }
  return nullptr;
}

}  // namespace exports
