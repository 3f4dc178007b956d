#pragma once
// The colour dialog, behind one small interface so that a test can answer it in place of a
// person; each window's dialogs offer it.

#include <QColor>

#include <optional>

namespace vq::window {

/// Whether the colour dialog offers opacity as well as red, green and blue.
enum class ColorChannels { Opaque, WithAlpha };

class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  /// The colour dialog opened on initial; the accepted colour, or nothing when cancelled.
  virtual std::optional<QColor> ChooseColor(const QColor& initial, ColorChannels channels) = 0;
};

}  // namespace vq::window
