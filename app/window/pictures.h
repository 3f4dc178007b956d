#pragma once
// The window's pictures, drawn for this program when the window is made.

#include <QIcon>
#include <QPixmap>

namespace vq::window {

/// The banner inviting a click to the maker's site, 247 x 98.
QPixmap BannerPicture();
/// A 16 x 16 font symbol for the font button.
QPixmap FontPicture();
/// A 16 x 16 film strip for the build button.
QPixmap FilmStripPicture();
/// A 16 x 16 play triangle for the preview button.
QPixmap PlayPicture();
/// The program's icon, size x size pixels: for the window, the menu and the task bar.
QPixmap IconPicture(int size);
/// The window's icon, at 16, 32 and 48 pixels.
QIcon WindowIcon();

}  // namespace vq::window
