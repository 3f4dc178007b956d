#pragma once
// The person at the window's stand-in: dialogs that answer as told and record what they were
// offered. The opener's stand-in is shared by every test folder.

#include "app/window/export_dialogs.h"
#include "app/window/wizard_dialogs.h"
#include "tests/support/recording_opener.h"

#include <optional>
#include <string>
#include <vector>

namespace vq::window {

/// A window's dialogs whose colour dialog answers color and records what it was opened on.
template <typename Dialogs>
class WithFakeColors : public Dialogs {
 public:
  std::optional<QColor> ChooseColor(const QColor& initial, ColorChannels channels) override {
    offeredColors.push_back(initial);
    offeredChannels.push_back(channels);
    return color;
  }

  std::optional<QColor> color;  // nothing means the person cancels
  std::vector<QColor> offeredColors;
  std::vector<ColorChannels> offeredChannels;
};

class FakeDialogs : public WithFakeColors<WizardDialogs> {
 public:
  std::optional<std::string> ChooseSavePath(const std::string& currentName) override {
    offeredNames.push_back(currentName);
    return savePath;
  }
  std::optional<engine::TextFont> ChooseFont(const engine::TextFont& initial) override {
    offeredFonts.push_back(initial);
    return font;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  // The answers; nothing means the person cancels.
  std::optional<std::string> savePath;
  std::optional<engine::TextFont> font;

  // What each dialog opened on, and the error boxes shown.
  std::vector<std::string> offeredNames;
  std::vector<engine::TextFont> offeredFonts;
  std::vector<std::string> errors;
};

class FakeExportDialogs : public WithFakeColors<ExportDialogs> {
 public:
  std::optional<ExportChoice> ChooseExport(const ExportChoice& initial) override {
    offered.push_back(initial);
    return choice;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  std::optional<ExportChoice> choice;  // nothing means the person cancels
  std::vector<ExportChoice> offered;   // what each export dialog opened on
  std::vector<std::string> errors;
};

}  // namespace vq::window
