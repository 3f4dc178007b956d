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
