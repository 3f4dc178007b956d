#pragma once
// The preview's export dialog, colour dialog and message box, behind one small interface so
// that a test can answer them in place of a person.

#include "app/presets/preset_table.h"
#include "app/window/color_picker.h"
#include "export/export_format.h"

#include <optional>
#include <string>

namespace vq::window {

/// The file an export writes and how it draws the movie.
struct ExportChoice {
  std::string path;
  exports::ExportOptions options;
  const presets::Preset* preset = nullptr;  // the target the movie is made for; none: as shown
};

class ExportDialogs : public ColorPicker {
 public:
  virtual ~ExportDialogs() = default;
  /// The export dialog opened on initial; the accepted choice, whose path has a known
  /// format, or nothing when cancelled.
  virtual std::optional<ExportChoice> ChooseExport(const ExportChoice& initial) = 0;
  /// The error box with text as its message.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace vq::window
