/* libvelloranflash: builds one SWF movie at a time through seven calls.
 * All integers are 32-bit; strings are zero-terminated. No call reports failure by its
 * result: after a call, flashLastError() tells whether it failed and why. */
#ifndef VELLORANFLASH_H
#define VELLORANFLASH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Starts a new movie, discarding an unfinished one. */
void createMovie(int32_t frameRate);
/* Sets the movie's background colour, each channel 0..255. */
void setBkColor(int32_t red, int32_t green, int32_t blue);
/* Defines the shape of one character: a font family, a Windows-1252 code 0..255, and the
 * glyph parameters at the positions velloranflash_layouts.h names (count is one past the last
 * parameter used, counted from 1). With the code FLASH_CODE_UNIT_TEXT, a unit of UTF-8 text
 * follows the parameters and is shaped, in a fallback font where the family lacks it. With
 * the code FLASH_CODE_BOX, a rounded rectangle with parameters of its own. Returns the new id. */
int32_t makeShape(const char* fontName, int32_t code, int32_t count, const int32_t* params);
/* Sets the style of the glyphs that makeShape makes from now on, until the next setGlyphStyle:
 * outline, shadow and gradient at the positions velloranflash_layouts.h names (FlashStyleParam).
 * count is FLASH_STYLE_PARAM_COUNT, or 0 (params not read) for plain glyphs; a movie starts
 * plain. Boxes (FLASH_CODE_BOX) are never styled. A count, colour or length out of range is
 * refused and keeps the style in force. */
void setGlyphStyle(int32_t count, const int32_t* params);
/* Places or moves a character: id, the same id again, and the 18-integer transform block
 * (positions in velloranflash_layouts.h). */
void transformObject(int32_t id, int32_t sameId, const int32_t* block);
/* Closes the open frame. */
void showFrame(void);
/* Writes the complete movie to path, replacing what stood there atomically. */
void writeMovie(const char* path, int32_t width, int32_t height, int32_t frameRate, int32_t flag);

/* The message of the last call's failure ("File access denied", "too many characters ..."),
 * or NULL when the last call succeeded. Valid until the next call. */
const char* flashLastError(void);

#ifdef __cplusplus
}
#endif

#endif
