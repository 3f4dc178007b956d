/*
 * Picks the face that draws a unit of text. It uses the chosen face when that face has every
 * non-ignorable character. Otherwise it takes the first fontconfig-ranked outline candidate that
 * covers the whole unit, and failing that, the first that covers the unit's first drawn character.
 * Rankings are built per thread, only when the chosen face falls short, and are cached by family
 * and style together with the answer for each unit. MissingCharacters walks the same ranking to
 * report characters that only bitmap fonts have, or that no font has.
 */
#include "fonts/fallback.h"

#include "base/c_handle.h"
#include "fonts/font_resolver.h"  // LoadFontConfiguration

#include <fontconfig/fontconfig.h>
#include <glib.h>  // g_unichar_type, g_utf8_get_char_validated

#include <map>
#include <tuple>

namespace vq::fonts {
namespace {

// An installed font in the order fontconfig ranks it for the chosen family and style.
struct Candidate {
  ResolvedFont font;
  FcCharSet* charset = nullptr;  // owned by the font set
  // False for bitmap-only fonts: Covers never picks them, but MissingCharacters names them.
  bool outline = true;
  std::string family;
};

// The installed fonts ranked for one family and style, with the answers found so far.
struct Ranking {
  vq::CHandle<FcFontSet, FcFontSetDestroy> set;
  std::vector<Candidate> candidates;
  // Keyed by the unit's text; misses are stored as the chosen face, so each unit is searched once
  // per thread.
  std::map<std::u32string, const Face*> faceOfUnit;
};

Ranking Rank(const std::string& family, bool bold, bool italic) {
  LoadFontConfiguration();
  vq::CHandle<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Ranking ranking;
  // With trim set, fontconfig drops fonts that add no coverage beyond those ranked above them. The
  // charsets read below belong to this set, so it must live as long as the candidates.
  ranking.set.reset(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
  // A failed sort leaves no candidates, so every uncovered unit falls back to the chosen face.
  if (!ranking.set) return ranking;
  for (int i = 0; i < ranking.set->nfont; ++i) {
    FcPattern* font = ranking.set->fonts[i];
    Candidate candidate;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    FcBool outline = FcTrue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(font, FC_CHARSET, 0, &candidate.charset) != FcResultMatch) {
      // Fonts without a file or charset are skipped, because neither loading nor coverage can be
      // checked for them.
      continue;
    }
    candidate.font.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &candidate.font.index);
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    candidate.outline = outline == FcTrue;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch) {
      candidate.family = reinterpret_cast<const char*>(name);
    }
    // Synthesise what the fallback face lacks, as for the chosen font.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    // For example, a bold request served by a regular-weight candidate is emboldened, while a
    // candidate at demibold or heavier is not.
    candidate.font.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    candidate.font.oblique = italic && slant == FC_SLANT_ROMAN;
    ranking.candidates.push_back(std::move(candidate));
  }
  return ranking;
}

// Fontconfig's font sets are per thread for the same reason the faces are.
Ranking& RankingFor(const std::string& family, bool bold, bool italic) {
  thread_local std::map<std::tuple<std::string, bool, bool>, Ranking> rankings;
  const auto key = std::make_tuple(family, bold, italic);
  auto found = rankings.find(key);
  // The ranking is kept for the life of the thread, so fontconfig sorts each family and style only
  // once.
  if (found == rankings.end()) found = rankings.emplace(key, Rank(family, bold, italic)).first;
  return found->second;
}

bool Covers(const Candidate& candidate, std::u32string_view unit) {
  if (!candidate.outline) return false;
  for (char32_t c : unit) {
    if (!IsIgnorable(c) && !FcCharSetHasChar(candidate.charset, c)) return false;
  }
  return true;
}

bool FaceCovers(const Face& face, std::u32string_view unit) {
  for (char32_t c : unit) {
    if (!IsIgnorable(c) && !face.Has(c)) return false;
  }
  return true;
}

std::u32string_view FirstDrawn(std::u32string_view unit) {
  size_t i = 0;
  while (i + 1 < unit.size() && IsIgnorable(unit[i])) ++i;
  return unit.substr(i, unit.empty() ? 0 : 1);
}

const Face* FindFallback(const Ranking& ranking, std::u32string_view unit) {
  for (const Candidate& candidate : ranking.candidates) {
    if (Covers(candidate, unit)) return &Face::Load(candidate.font);
  }
  const std::u32string_view first = FirstDrawn(unit);
  // Second pass: settle for a font that draws at least the unit's first visible character.
  for (const Candidate& candidate : ranking.candidates) {
    if (Covers(candidate, first)) return &Face::Load(candidate.font);
  }
  return nullptr;
}

}  // namespace

bool IsIgnorable(char32_t c) {
  return g_unichar_type(c) == G_UNICODE_FORMAT || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

const Face& FaceForUnit(const std::string& family, bool bold, bool italic,
                        std::u32string_view unit) {
  const Face& chosen = Face::Get(family, bold, italic);
  // Units the chosen face covers return before any ranking is built.
  if (FaceCovers(chosen, unit)) return chosen;
  Ranking& ranking = RankingFor(family, bold, italic);
  auto found = ranking.faceOfUnit.find(std::u32string(unit));
  if (found == ranking.faceOfUnit.end()) {
    const Face* fallback = FindFallback(ranking, unit);
    found = ranking.faceOfUnit.emplace(unit, fallback ? fallback : &chosen).first;
  }
  return *found->second;
}

std::vector<MissingCharacter> MissingCharacters(const std::string& family, bool bold, bool italic,
                                                std::string_view utf8) {
  const Face& chosen = Face::Get(family, bold, italic);
  std::vector<MissingCharacter> missing;
  std::u32string seen;
  for (char32_t c : DecodeUtf8(utf8)) {
    // seen keeps each character to a single entry, in order of first appearance.
    if (IsIgnorable(c) || chosen.Has(c) || seen.find(c) != std::u32string::npos) continue;
    seen += c;
    // The installed fonts are ranked only for a text the chosen font does not cover.
    const Ranking& ranking = RankingFor(family, bold, italic);
    MissingCharacter entry{c, std::nullopt};
    bool drawn = false;
    for (const Candidate& candidate : ranking.candidates) {
      // The scan stops at the first outline font that has the character, which then counts as
      // drawn. Only the first bitmap font ranked before any outline font is recorded.
      if (!FcCharSetHasChar(candidate.charset, c)) continue;
      if (candidate.outline) {
        drawn = true;
        break;
      }
      if (!entry.bitmapFamily) entry.bitmapFamily = candidate.family;
    }
    if (!drawn) missing.push_back(entry);
  }
  return missing;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // ASCII bytes are taken directly, without calling into glib.
    if (lead < 0x80) {  // ASCII stands for itself
      out += lead;
      ++i;
      continue;
    }
    const gunichar c =
        g_utf8_get_char_validated(utf8.data() + i, static_cast<gssize>(utf8.size() - i));
    // glib returns -1 for an invalid sequence and -2 for one cut off at the end. Only one byte is
    // consumed, so "\xE2\x82" at the end gives two U+FFFD: the second byte fails alone as a stray
    // continuation byte.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += static_cast<char32_t>(c);
    // g_utf8_skip gives the sequence length from its lead byte, for example 3 for 0xE2.
    i += static_cast<size_t>(g_utf8_skip[lead]);
  }
  return out;
}

}  // namespace vq::fonts
