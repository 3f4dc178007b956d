#pragma once
// The preview's export dialogs as the desktop shows them.

#include "app/window/export_dialogs.h"

class QWidget;

namespace vq::window {

class QtExportDialogs : public ExportDialogs {
 public:
  /// The window the dialogs belong to; they are centred on it and block it.
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<ExportChoice> ChooseExport(const ExportChoice& initial) override;
  std::optional<QColor> ChooseColor(const QColor& initial, ColorChannels channels) override;
  void ShowError(const std::string& text) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace vq::window
