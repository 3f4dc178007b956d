/*
 * Keeps one FreeType library per thread along with the faces it has opened, in two maps. Get
 * resolves a family and style once and remembers which loaded face answers it. Load opens each
 * combination of file, face index and synthesis once and owns the result. Glyph loading, metrics
 * and HarfBuzz shaping all pass through SetSize, which rescales only when the pixel size changes,
 * so callers can pass ppem on every call. Emboldening and slanting are applied to the glyph slot
 * after each load.
 */
#include "fonts/face.h"

#include <hb-ft.h>  // hb_ft_font_create_referenced

#include FT_SYNTHESIS_H        // FT_GlyphSlot_Embolden, FT_GlyphSlot_Oblique
#include FT_TRUETYPE_TABLES_H  // TT_OS2

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace vq::fonts {
namespace {

// One FreeType library and its faces per thread: FreeType objects may not be shared between
// threads without locks, and the preview builds on a thread of its own.
struct ThreadFaces {
  vq::CHandle<FT_LibraryRec_, FT_Done_FreeType> library;  // goes after the faces it made
  // Points into byFile's faces, so several styles share one Face when they resolve to the same
  // file and synthesis.
  std::map<std::tuple<std::string, bool, bool>, Face*> byStyle;
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<Face>> byFile;

  ThreadFaces() {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType cannot start");
    library.reset(made);
  }
};

ThreadFaces& Faces() {
  thread_local ThreadFaces faces;
  return faces;
}

int ScaleToPixels(long fontUnits, int ppem, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(fontUnits) * ppem / unitsPerEm));
}

}  // namespace

int PixelsPerEm(int pointSize) {
  // For example, 11 points gives 11 × 96 / 72 = 14.67, which rounds to 15; zero or negative sizes
  // are raised to 1.
  const long ppem = std::lround(pointSize * 96.0 / 72.0);
  return static_cast<int>(std::clamp(ppem, 1L, 16384L));
}

Face& Face::Get(const std::string& family, bool bold, bool italic) {
  // operator[] inserts a null slot on first use; if Load throws, the slot stays null and the next
  // call tries again.
  Face*& slot = Faces().byStyle[{family, bold, italic}];
  if (!slot) slot = &Load(ResolveFont(family, bold, italic));
  return *slot;
}

Face& Face::Load(const ResolvedFont& font) {
  ThreadFaces& faces = Faces();
  // If FT_New_Face fails, the unique_ptr stays empty, so a later call retries the file instead of
  // finding a broken entry.
  auto& slot = faces.byFile[{font.file, font.index, font.embolden, font.oblique}];
  if (!slot) {
    FT_Face face = nullptr;
    if (FT_New_Face(faces.library.get(), font.file.c_str(), font.index, &face) != 0) {
      throw std::runtime_error("the font file " + font.file + " cannot be read");
    }
    slot = std::make_unique<Face>(face, font.embolden, font.oblique);
  }
  return *slot;
}

Face::~Face() {
  if (shaper_) hb_font_destroy(shaper_);
}

bool Face::SetSize(int ppem) const {
  if (ppem == ppem_) return true;
  // A width of 0 makes FreeType use the height for both axes; ppem_ changes only on success, so a
  // failed size is attempted again next time.
  if (FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(ppem)) != 0) return false;
  ppem_ = ppem;
  return true;
}

void Face::LoadChar(char32_t character, int ppem, FT_Int32 loadFlags) const {
  // A character the font lacks maps to index 0, which loads the missing-glyph box rather than
  // failing.
  const FT_UInt index = FT_Get_Char_Index(face_.get(), character);
  if (!SetSize(ppem) || FT_Load_Glyph(face_.get(), index, loadFlags) != 0) {
    throw std::runtime_error("the font cannot draw character " + std::to_string(character));
  }
  if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
  if (oblique_) FT_GlyphSlot_Oblique(face_->glyph);
}

void Face::LoadGlyph(unsigned glyphIndex, int ppem, FT_Int32 loadFlags) const {
  if (!SetSize(ppem) || FT_Load_Glyph(face_.get(), glyphIndex, loadFlags) != 0) {
    throw std::runtime_error("the font cannot draw glyph " + std::to_string(glyphIndex));
  }
  if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
  if (oblique_) FT_GlyphSlot_Oblique(face_->glyph);
}

VerticalMetrics Face::Vertical(int ppem) const {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_.get(), FT_SFNT_OS2));
  const int unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
  // FreeType reports version 0xFFFF when the font has no OS/2 table. For example, usWinAscent 1854
  // at 16 ppem with 2048 units per em gives 1854 × 16 / 2048 = 14.5, which rounds to 14.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    return {ScaleToPixels(os2->usWinAscent, ppem, unitsPerEm),
            ScaleToPixels(os2->usWinDescent, ppem, unitsPerEm)};
  }
  // FreeType's descender is negative below the baseline, so it is negated to give a positive
  // descent.
  return {ScaleToPixels(face_->ascender, ppem, unitsPerEm),
          ScaleToPixels(-face_->descender, ppem, unitsPerEm)};
}

hb_font_t* Face::Shaper(int ppem, FT_Int32 loadFlags) const {
  if (!SetSize(ppem)) {
    throw std::runtime_error("the font cannot be scaled to " + std::to_string(ppem) + " pixels");
  }
  // Made once per Face and reused; the referenced variant holds its own reference to the FT_Face.
  if (!shaper_) shaper_ = hb_ft_font_create_referenced(face_.get());
  hb_ft_font_changed(shaper_);  // the size may have changed since the last use
  hb_ft_font_set_load_flags(shaper_, loadFlags);
  return shaper_;
}

}  // namespace vq::fonts
