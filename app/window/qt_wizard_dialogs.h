#pragma once
// The window's dialogs as the desktop shows them.

#include "app/window/wizard_dialogs.h"

#include <QMessageBox>

#include <memory>

class QWidget;

namespace vq::window {

/// The narrowest error box that shows its whole caption in the title bar.
int ErrorBoxMinimumWidth(const QString& caption);

/// The error box: error icon, the application's title as caption, one OK button, and room
/// for the whole caption.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* parent, const std::string& text);

/// The desktop's colour dialog over parent, opened on initial.
std::optional<QColor> ShowColorDialog(QWidget* parent, const QColor& initial,
                                      ColorChannels channels);

class QtWizardDialogs : public WizardDialogs {
 public:
  /// The window the dialogs belong to; they are centred on it and block it.
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::string> ChooseSavePath(const std::string& currentName) override;
  std::optional<QColor> ChooseColor(const QColor& initial, ColorChannels channels) override;
  std::optional<engine::TextFont> ChooseFont(const engine::TextFont& initial) override;
  void ShowError(const std::string& text) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace vq::window
