#include "fonts/face.h"

#include "fonts/font_resolver.h"

#include FT_SYNTHESIS_H        // FT_GlyphSlot_Embolden, FT_GlyphSlot_Oblique
#include FT_TRUETYPE_TABLES_H  // TT_OS2

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace fonts {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType cannot start");
    return made;
  }();
  return library;
}

int ScaleToPixels(long fontUnits, int ppem, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(fontUnits) * ppem / unitsPerEm));
}

}  // namespace

int PixelsPerEm(int pointSize) {
  const long ppem = std::lround(pointSize * 96.0 / 72.0);
  return static_cast<int>(std::clamp(ppem, 1L, 16384L));
}

Face& Face::Get(const std::string& family, bool bold, bool italic) {
  static std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> cache;
  auto& slot = cache[{family, bold, italic}];
  if (!slot) {
    const ResolvedFont resolved = ResolveFont(family, bold, italic);
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), resolved.file.c_str(), resolved.index, &face) != 0) {
      throw std::runtime_error("the font file " + resolved.file + " cannot be read");
    }
    slot.reset(new Face(face, resolved.embolden, resolved.oblique));
  }
  return *slot;
}

Face::~Face() { FT_Done_Face(face_); }

void Face::LoadChar(char32_t character, int ppem, FT_Int32 loadFlags) const {
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem)) != 0 ||
      FT_Load_Glyph(face_, FT_Get_Char_Index(face_, character), loadFlags) != 0) {
    throw std::runtime_error("the font cannot draw character " + std::to_string(character));
  }
  if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
  if (oblique_) FT_GlyphSlot_Oblique(face_->glyph);
}

VerticalMetrics Face::Vertical(int ppem) const {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  const int unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    return {ScaleToPixels(os2->usWinAscent, ppem, unitsPerEm),
            ScaleToPixels(os2->usWinDescent, ppem, unitsPerEm)};
  }
  return {ScaleToPixels(face_->ascender, ppem, unitsPerEm),
          ScaleToPixels(-face_->descender, ppem, unitsPerEm)};
}

}  // namespace fonts
