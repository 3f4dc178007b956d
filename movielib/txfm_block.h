#pragma once
// The transform block: what the movie library receives to place one character.

#include "swf/velloranflash_layouts.h"

#include <array>
#include <cstdint>

/// Eighteen integers: scale, rotation, translation in movie pixels, colour add terms and
/// colour multiply terms (255 = unchanged), each group behind its presence flag. The library
/// takes them at the positions swf/velloranflash_layouts.h names.
struct TxfmBlock {
  int32_t hasScale = 0;
  int32_t scaleX = 0;
  int32_t scaleY = 0;
  int32_t hasRotate = 0;
  int32_t rotateSkew0 = 0;
  int32_t rotateSkew1 = 0;
  int32_t translateX = 0;
  int32_t translateY = 0;
  int32_t hasAdd = 0;
  int32_t addR = 0;
  int32_t addG = 0;
  int32_t addB = 0;
  int32_t addA = 0;
  int32_t hasMult = 0;
  int32_t multR = 0;
  int32_t multG = 0;
  int32_t multB = 0;
  int32_t multA = 0;

  bool operator==(const TxfmBlock&) const = default;
};

/// The block as the library takes it: its integers at their named positions.
inline std::array<int32_t, FLASH_TXFM_BLOCK_SIZE> ToInts(const TxfmBlock& b) {
  std::array<int32_t, FLASH_TXFM_BLOCK_SIZE> ints{};
  ints[FLASH_TXFM_HAS_SCALE] = b.hasScale;
  ints[FLASH_TXFM_SCALE_X] = b.scaleX;
  ints[FLASH_TXFM_SCALE_Y] = b.scaleY;
  ints[FLASH_TXFM_HAS_ROTATE] = b.hasRotate;
  ints[FLASH_TXFM_ROTATE_SKEW_0] = b.rotateSkew0;
  ints[FLASH_TXFM_ROTATE_SKEW_1] = b.rotateSkew1;
  ints[FLASH_TXFM_TRANSLATE_X] = b.translateX;
  ints[FLASH_TXFM_TRANSLATE_Y] = b.translateY;
  ints[FLASH_TXFM_HAS_ADD] = b.hasAdd;
  ints[FLASH_TXFM_ADD_R] = b.addR;
  ints[FLASH_TXFM_ADD_G] = b.addG;
  ints[FLASH_TXFM_ADD_B] = b.addB;
  ints[FLASH_TXFM_ADD_A] = b.addA;
  ints[FLASH_TXFM_HAS_MULT] = b.hasMult;
  ints[FLASH_TXFM_MULT_R] = b.multR;
  ints[FLASH_TXFM_MULT_G] = b.multG;
  ints[FLASH_TXFM_MULT_B] = b.multB;
  ints[FLASH_TXFM_MULT_A] = b.multA;
  return ints;
}
