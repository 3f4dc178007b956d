#pragma once
// The window's dialogs and message box, behind one small interface so that a test can answer
// them in place of a person.

#include "app/window/color_picker.h"
#include "engine/text_font.h"

#include <optional>
#include <string>

namespace vq::window {

class WizardDialogs : public ColorPicker {
 public:
  virtual ~WizardDialogs() = default;
  /// The save dialog offering currentName; the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> ChooseSavePath(const std::string& currentName) = 0;
  /// The font dialog opened on initial; the accepted font, or nothing when cancelled.
  virtual std::optional<engine::TextFont> ChooseFont(const engine::TextFont& initial) = 0;
  /// The error box with text as its message.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace vq::window
