#pragma once
// FreeType faces of resolved fonts, loaded once per thread and kept.

#include "base/c_handle.h"
#include "fonts/font_resolver.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

struct hb_font_t;

namespace vq::fonts {

/// Pixels per em of a point size at 96 pixels per inch, rounded as the desktop does
/// (24 points are 32 pixels), kept within what FreeType can scale.
int PixelsPerEm(int pointSize);

/// Ascent and descent of a face at a pixel size, in whole pixels.
struct VerticalMetrics {
  int ascent = 0;
  int descent = 0;
};

/// One font face with the styles to synthesise for it. Faces are cached per thread (a
/// FreeType face serves one thread at a time), so a reference is only for the thread that
/// got it.
class Face {
 public:
  /// The face for a family and style.
  static Face& Get(const std::string& family, bool bold, bool italic);
  /// The face of a resolved font file.
  static Face& Load(const ResolvedFont& font);

  FT_Face handle() const { return face_.get(); }
  bool embolden() const { return embolden_; }
  bool oblique() const { return oblique_; }
  /// Whether the font has a glyph of its own for a character.
  bool Has(char32_t character) const { return FT_Get_Char_Index(face_.get(), character) != 0; }

  /// Loads the glyph of a Unicode character at ppem pixels per em with loadFlags, and applies
  /// the synthesised styles; the glyph is in handle()->glyph. A character the font lacks loads
  /// the font's missing-glyph box. Throws std::runtime_error if FreeType fails.
  void LoadChar(char32_t character, int ppem, FT_Int32 loadFlags) const;
  /// As LoadChar, for a glyph index.
  void LoadGlyph(unsigned glyphIndex, int ppem, FT_Int32 loadFlags) const;

  /// Ascent and descent at ppem, from the font's Windows metrics where it has them.
  VerticalMetrics Vertical(int ppem) const;

  /// The face for HarfBuzz at ppem, advances and positions as loadFlags load the glyphs.
  hb_font_t* Shaper(int ppem, FT_Int32 loadFlags) const;

  Face(FT_Face face, bool embolden, bool oblique)
      : face_(face), embolden_(embolden), oblique_(oblique) {}
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face();

 private:
  /// Scales the face to ppem unless it stands there already: setting a TrueType face's size,
  /// even to the same one, runs the font's control program again before the next hinted glyph.
  bool SetSize(int ppem) const;

  vq::CHandle<FT_FaceRec_, FT_Done_Face> face_;
  bool embolden_;
  bool oblique_;
  mutable int ppem_ = 0;                 // the size last set, 0 before any
  mutable hb_font_t* shaper_ = nullptr;  // freed before the face it reads
};

}  // namespace vq::fonts
