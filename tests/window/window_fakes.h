#pragma once
// Stand-ins for the person at the window: dialogs that answer as told and record what they
// were offered, and an opener that records what it was asked to open.

#include "app/window/wizard_dialogs.h"
#include "page/desktop_opener.h"

#include <optional>
#include <string>
#include <vector>

class FakeDialogs : public WizardDialogs {
 public:
  std::optional<std::string> ChooseSavePath(const std::string& currentName) override {
    offeredNames.push_back(currentName);
    return savePath;
  }
  std::optional<QColor> ChooseColor(const QColor& initial) override {
    offeredColors.push_back(initial);
    return color;
  }
  std::optional<TextFont> ChooseFont(const TextFont& initial) override {
    offeredFonts.push_back(initial);
    return font;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  // The answers; nothing means the person cancels.
  std::optional<std::string> savePath;
  std::optional<QColor> color;
  std::optional<TextFont> font;

  // What each dialog opened on, and the error boxes shown.
  std::vector<std::string> offeredNames;
  std::vector<QColor> offeredColors;
  std::vector<TextFont> offeredFonts;
  std::vector<std::string> errors;
};

class RecordingOpener : public DesktopOpener {
 public:
  void Open(const std::string& pathOrAddress) override { opened.push_back(pathOrAddress); }
  std::vector<std::string> opened;
};
