/*
 * Shapes a unit of text with HarfBuzz in the face that FaceForUnit picks for its code points, then
 * turns the buffer's glyph positions into origins measured from the unit's start. Script and
 * direction are guessed from the text itself, and for Latin, Greek and Cyrillic the standard,
 * contextual and discretionary ligatures are switched off. The glyphs' advances are summed into
 * the unit's advance in 1/64 pixel.
 */
#include "fonts/shaping.h"

#include "base/c_handle.h"

#include "fonts/fallback.h"

#include <hb.h>

namespace vq::fonts {
namespace {

bool KeepsLettersApart(hb_script_t script) {
  return script == HB_SCRIPT_LATIN || script == HB_SCRIPT_GREEK || script == HB_SCRIPT_CYRILLIC;
}

}  // namespace

ShapedUnit ShapeUnit(const std::string& family, bool bold, bool italic, std::string_view unit,
                     int ppem, FT_Int32 loadFlags) {
  ShapedUnit shaped;
  shaped.face = &FaceForUnit(family, bold, italic, DecodeUtf8(unit));
  hb_font_t* font = shaped.face->Shaper(ppem, loadFlags);

  vq::CHandle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), unit.data(), static_cast<int>(unit.size()), 0,
                     static_cast<int>(unit.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  static const hb_feature_t kNoLigatures[] = {
      {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  const bool apart = KeepsLettersApart(hb_buffer_get_script(buffer.get()));
  // The feature count 3 matches the array; with nullptr and 0 the font's default features apply.
  hb_shape(font, buffer.get(), apart ? kNoLigatures : nullptr, apart ? 3 : 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  shaped.glyphs.reserve(count);
  // Each glyph stands at the pen before its own advance, plus its offset: advances of 640 and 576
  // put the second glyph at x 640 plus its offset and give an advance of 1216, which is 19 pixels.
  long pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    shaped.glyphs.push_back(
        {infos[i].codepoint, pen + positions[i].x_offset, positions[i].y_offset});
    pen += positions[i].x_advance;
  }
  shaped.advance = pen;
  return shaped;
}

}  // namespace vq::fonts
