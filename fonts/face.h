#pragma once
// FreeType faces of resolved fonts, loaded once per process and kept.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace fonts {

/// Pixels per em of a point size at 96 pixels per inch, rounded as the desktop does
/// (24 points are 32 pixels), kept within what FreeType can scale.
int PixelsPerEm(int pointSize);

/// Ascent and descent of a face at a pixel size, in whole pixels.
struct VerticalMetrics {
  int ascent = 0;
  int descent = 0;
};

/// One font face with the styles to synthesise for it.
class Face {
 public:
  /// The face for a family and style, from a process-wide cache.
  static Face& Get(const std::string& family, bool bold, bool italic);

  FT_Face handle() const { return face_; }
  bool embolden() const { return embolden_; }
  bool oblique() const { return oblique_; }

  /// Loads the glyph of a Unicode character at ppem pixels per em with loadFlags, and applies
  /// the synthesised styles; the glyph is in handle()->glyph. A character the font lacks loads
  /// the font's missing-glyph box. Throws std::runtime_error if FreeType fails.
  void LoadChar(char32_t character, int ppem, FT_Int32 loadFlags) const;

  /// Ascent and descent at ppem, from the font's Windows metrics where it has them.
  VerticalMetrics Vertical(int ppem) const;

  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face();

 private:
  Face(FT_Face face, bool embolden, bool oblique)
      : face_(face), embolden_(embolden), oblique_(oblique) {}
  FT_Face face_;
  bool embolden_;
  bool oblique_;
};

}  // namespace fonts
