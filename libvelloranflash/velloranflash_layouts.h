/* The fixed integer layouts of the movie library's calls: what each position of makeShape's
 * glyph parameters and of transformObject's transform block holds. The library reads and its
 * callers fill them by these names only; positions count from 0 and follow one another, so a
 * new position is one more name before the count. */
#ifndef VELLORANFLASH_LAYOUTS_H
#define VELLORANFLASH_LAYOUTS_H

/* The glyph parameters of makeShape. The reserved positions hold constants the caller sets
 * (0, 0, 3, 1, 6 and 10); the library reads none of them. */
enum FlashGlyphParam {
  FLASH_GLYPH_RESERVED_A, /* 0 */
  FLASH_GLYPH_RESERVED_B, /* 0 */
  FLASH_GLYPH_MOVIE_WIDTH,
  FLASH_GLYPH_MOVIE_HEIGHT,
  FLASH_GLYPH_RESERVED_C, /* 3 */
  FLASH_GLYPH_RESERVED_D, /* 1 */
  FLASH_GLYPH_RESERVED_E, /* 6 */
  FLASH_GLYPH_RED,        /* the fill colour, each 0..255 */
  FLASH_GLYPH_GREEN,
  FLASH_GLYPH_BLUE,
  FLASH_GLYPH_ALPHA,      /* 255: opaque */
  FLASH_GLYPH_RESERVED_F, /* 10 */
  FLASH_GLYPH_BOLD,       /* 1 or 0, as are the other styles */
  FLASH_GLYPH_ITALIC,
  FLASH_GLYPH_UNDERLINE,
  /* The number of positions set. makeShape's count is one past the last, counted from 1:
   * FLASH_GLYPH_PARAM_COUNT + 1. */
  FLASH_GLYPH_PARAM_COUNT
};

/* A position beyond those, read only when makeShape's count reaches it (count
 * FLASH_GLYPH_PARAM_COUNT + 2): 1 for a strike-out bar. A caller without strike-out keeps
 * the count FLASH_GLYPH_PARAM_COUNT + 1 and leaves it out. */
enum FlashGlyphOptionalParam { FLASH_GLYPH_STRIKEOUT = FLASH_GLYPH_PARAM_COUNT };

/* A unit of text that is not one Windows-1252 character (a character beyond the code page, a
 * letter with combining marks, a word of a joining script) or that the chosen font lacks:
 * makeShape's code is FLASH_CODE_UNIT_TEXT, and the glyph parameters go on after the
 * strike-out position with the unit's UTF-8 text, its length in bytes first and then one byte
 * (0..255) per position. count is then FLASH_GLYPH_TEXT + length + 1. */
enum { FLASH_CODE_UNIT_TEXT = -1 };
enum FlashGlyphTextParam {
  FLASH_GLYPH_TEXT_LENGTH = FLASH_GLYPH_STRIKEOUT + 1,
  FLASH_GLYPH_TEXT /* the first byte */
};

/* A box behind a line of text rather than a glyph: makeShape's code is FLASH_CODE_BOX, the font
 * name is not read, and the parameters are the box's own, at the positions below; count is
 * FLASH_BOX_PARAM_COUNT + 1. Its outline is a rectangle with rounded corners whose top-left
 * corner is the shape's origin; the glyph style (setGlyphStyle) does not apply to it. */
enum { FLASH_CODE_BOX = -2 };
enum FlashBoxParam {
  FLASH_BOX_WIDTH,  /* 1/64 pixel of the shape, 0 or more */
  FLASH_BOX_HEIGHT, /* 1/64 pixel of the shape, 0 or more */
  FLASH_BOX_RADIUS, /* the corners' radius in 1/64 pixel of the shape, 0 or more: 0 is square */
  FLASH_BOX_RED,    /* the fill colour, each 0..255 */
  FLASH_BOX_GREEN,
  FLASH_BOX_BLUE,
  FLASH_BOX_ALPHA, /* 255: opaque */
  FLASH_BOX_PARAM_COUNT
};

/* The parameters of setGlyphStyle: the style of the glyphs that makeShape makes after it. Each
 * group applies only when its flag is not 0. Colours are 0..255 (alpha 255: opaque), lengths
 * in 1/64 pixel of the shape (a glyph's shape is made at 48 points). setGlyphStyle's count is
 * FLASH_STYLE_PARAM_COUNT, or 0 for plain glyphs. */
enum FlashStyleParam {
  FLASH_STYLE_HAS_OUTLINE, /* a stroke around the glyph, outside its fill, round joins */
  FLASH_STYLE_OUTLINE_R,
  FLASH_STYLE_OUTLINE_G,
  FLASH_STYLE_OUTLINE_B,
  FLASH_STYLE_OUTLINE_A,
  FLASH_STYLE_OUTLINE_WIDTH, /* from the glyph's edge outward, 0 or more */
  FLASH_STYLE_HAS_SHADOW,    /* a copy of the glyph and its outline under both */
  FLASH_STYLE_SHADOW_R,
  FLASH_STYLE_SHADOW_G,
  FLASH_STYLE_SHADOW_B,
  FLASH_STYLE_SHADOW_A,
  FLASH_STYLE_SHADOW_DX, /* its offset, right and down */
  FLASH_STYLE_SHADOW_DY,
  FLASH_STYLE_SHADOW_BLUR,  /* the blur's radius, 0 or more: 0 is sharp */
  FLASH_STYLE_HAS_GRADIENT, /* a vertical gradient across the glyph's cell instead of its fill */
  FLASH_STYLE_GRADIENT_TOP_R,
  FLASH_STYLE_GRADIENT_TOP_G,
  FLASH_STYLE_GRADIENT_TOP_B,
  FLASH_STYLE_GRADIENT_TOP_A,
  FLASH_STYLE_GRADIENT_BOTTOM_R,
  FLASH_STYLE_GRADIENT_BOTTOM_G,
  FLASH_STYLE_GRADIENT_BOTTOM_B,
  FLASH_STYLE_GRADIENT_BOTTOM_A,
  FLASH_STYLE_PARAM_COUNT /* 23 */
};

/* The transform block of transformObject: scale and rotation in percent, translation in movie
 * pixels, colour add terms, and colour multiply terms with 255 for unchanged; each group
 * applies only when its flag is not 0. */
enum FlashTxfmField {
  FLASH_TXFM_HAS_SCALE,
  FLASH_TXFM_SCALE_X,
  FLASH_TXFM_SCALE_Y,
  FLASH_TXFM_HAS_ROTATE,
  FLASH_TXFM_ROTATE_SKEW_0,
  FLASH_TXFM_ROTATE_SKEW_1,
  FLASH_TXFM_TRANSLATE_X,
  FLASH_TXFM_TRANSLATE_Y,
  FLASH_TXFM_HAS_ADD,
  FLASH_TXFM_ADD_R,
  FLASH_TXFM_ADD_G,
  FLASH_TXFM_ADD_B,
  FLASH_TXFM_ADD_A,
  FLASH_TXFM_HAS_MULT,
  FLASH_TXFM_MULT_R,
  FLASH_TXFM_MULT_G,
  FLASH_TXFM_MULT_B,
  FLASH_TXFM_MULT_A,
  FLASH_TXFM_BLOCK_SIZE /* 18 */
};

#endif
