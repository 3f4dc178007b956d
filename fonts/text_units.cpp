#include "fonts/text_units.h"

#include "fonts/fallback.h"  // DecodeUtf8

#include <fribidi.h>
#include <glib.h>  // g_unichar_* properties

#include <algorithm>
#include <climits>  // INT_MAX

namespace vq::fonts {
namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
// Below the combining diacritics no character extends a cluster.
constexpr char32_t kFirstExtending = 0x0300;

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsEmojiModifier(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool IsTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007F; }
// The blocks that hold the conjoining jamo vowels and finals.
bool IsConjoiningJamo(char32_t c) {
  return (c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// Whether c continues the grapheme cluster that prev belongs to (the extended clusters of
// Unicode's text segmentation, as far as a line of display text needs them), controls aside.
// regionalRun counts the regional indicators that stand just before c.
bool Extends(char32_t prev, char32_t c, int regionalRun) {
  if (g_unichar_ismark(c) || c == kZeroWidthJoiner || c == kZeroWidthNonJoiner ||
      IsEmojiModifier(c) || IsTag(c)) {
    return true;
  }
  // A joiner binds pictographs into one (a family, a flag with a sign).
  if (prev == kZeroWidthJoiner) return c >= 0x2000;
  if (IsRegionalIndicator(c)) return regionalRun % 2 == 1;
  // Hangul syllables written as conjoining jamo: the vowels and finals join what precedes.
  if (!IsConjoiningJamo(c)) return false;
  const GUnicodeBreakType type = g_unichar_break_type(c);
  return type == G_UNICODE_BREAK_HANGUL_V_JAMO || type == G_UNICODE_BREAK_HANGUL_T_JAMO;
}

bool ContinuesCluster(char32_t prev, char32_t c, int regionalRun) {
  if (c < kFirstExtending) return prev == U'\r' && c == U'\n';
  // Controls break every cluster; asked last, as most characters extend nothing.
  return Extends(prev, c, regionalRun) && !g_unichar_iscntrl(prev) && !g_unichar_iscntrl(c);
}

// Scripts whose letters take joined or stacked forms: a word moves as one in them.
bool JoinsLetters(GUnicodeScript script) {
  switch (script) {
    case G_UNICODE_SCRIPT_ARABIC:
    case G_UNICODE_SCRIPT_SYRIAC:
    case G_UNICODE_SCRIPT_NKO:
    case G_UNICODE_SCRIPT_MONGOLIAN:
    case G_UNICODE_SCRIPT_MANDAIC:
    case G_UNICODE_SCRIPT_DEVANAGARI:
    case G_UNICODE_SCRIPT_BENGALI:
    case G_UNICODE_SCRIPT_GURMUKHI:
    case G_UNICODE_SCRIPT_GUJARATI:
    case G_UNICODE_SCRIPT_ORIYA:
    case G_UNICODE_SCRIPT_TAMIL:
    case G_UNICODE_SCRIPT_TELUGU:
    case G_UNICODE_SCRIPT_KANNADA:
    case G_UNICODE_SCRIPT_MALAYALAM:
    case G_UNICODE_SCRIPT_SINHALA:
    case G_UNICODE_SCRIPT_TIBETAN:
    case G_UNICODE_SCRIPT_MYANMAR:
    case G_UNICODE_SCRIPT_KHMER:
    case G_UNICODE_SCRIPT_THAI:
    case G_UNICODE_SCRIPT_LAO:
    case G_UNICODE_SCRIPT_JAVANESE:
    case G_UNICODE_SCRIPT_BALINESE:
      return true;
    default:
      return false;
  }
}

// The grapheme clusters of the text, neighbouring letters of joining scripts at one level
// made one word; in logical order.
std::vector<TextUnit> Units(const std::u32string& text, const std::vector<FriBidiLevel>& levels) {
  std::vector<TextUnit> units;
  units.reserve(text.size());
  bool lastJoins = false;  // the last unit is a word of a joining script
  int regionalRun = 0;
  for (uint32_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool sameLevel = !units.empty() && levels[i] == levels[units.back().begin];
    if (sameLevel && ContinuesCluster(text[i - 1], c, regionalRun)) {
      units.back().end = i + 1;
    } else {
      const bool joins =
          c >= kFirstExtending && g_unichar_isalpha(c) && JoinsLetters(g_unichar_get_script(c));
      if (joins && sameLevel && lastJoins) {
        units.back().end = i + 1;
      } else {
        units.push_back({i, i + 1, levels[i] % 2 == 1});
        lastJoins = joins;
      }
    }
    regionalRun = IsRegionalIndicator(c) ? regionalRun + 1 : 0;
  }
  return units;
}

// Reverses every run of units at or above each odd level, from the highest level down: the
// bidirectional algorithm's reordering of a line.
void ToVisualOrder(std::vector<TextUnit>& units, const std::vector<FriBidiLevel>& levels) {
  const auto levelOf = [&](const TextUnit& unit) { return int{levels[unit.begin]}; };
  int highest = 0;
  int lowestOdd = INT_MAX;
  for (const TextUnit& unit : units) {
    highest = std::max(highest, levelOf(unit));
    if (levelOf(unit) % 2 == 1) lowestOdd = std::min(lowestOdd, levelOf(unit));
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (auto run = units.begin(); run != units.end();) {
      if (levelOf(*run) < level) {
        ++run;
        continue;
      }
      auto end = std::find_if(run, units.end(),
                              [&](const TextUnit& unit) { return levelOf(unit) < level; });
      std::reverse(run, end);
      run = end;
    }
  }
}

// Below Hebrew no character reads right to left or embeds: such a line is all level 0.
bool BelowRightToLeft(const std::u32string& text) {
  constexpr char32_t kFirstRightToLeft = 0x0590;
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < kFirstRightToLeft; });
}

// Whether a character of this type can raise a level: right-to-left letters and numbers, and
// the explicit embeddings and isolates. Without any, a line is all at level 0.
bool Reorders(FriBidiCharType type) {
  return FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || FRIBIDI_IS_EXPLICIT(type) ||
         FRIBIDI_IS_ISOLATE(type);
}

// The visual index of each unit of a line in visual order, as they are read; empty when that
// is the order they stand in.
std::vector<int32_t> ReadingOrderOf(const std::vector<TextUnit>& units, size_t length) {
  // The units cut the text into pieces: where each begins is its place in the reading.
  std::vector<int32_t> startingAt(length, -1);
  for (size_t visual = 0; visual < units.size(); ++visual) {
    startingAt[units[visual].begin] = static_cast<int32_t>(visual);
  }
  std::vector<int32_t> order;
  order.reserve(units.size());
  for (const int32_t visual : startingAt) {
    if (visual >= 0) order.push_back(visual);
  }
  if (std::is_sorted(order.begin(), order.end())) return {};
  return order;
}

// The bidirectional algorithm's level of each code point of a line (FriBidi): even for left to
// right, odd for right to left; all 0 in a line with nothing that reads right to left.
std::vector<FriBidiLevel> BidiLevels(const std::u32string& text) {
  std::vector<FriBidiLevel> levels(text.size(), 0);
  if (BelowRightToLeft(text)) return levels;
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  fribidi_get_bidi_types(chars, length, types.data());
  if (std::none_of(types.begin(), types.end(), Reorders)) return levels;
  std::vector<FriBidiBracketType> brackets(text.size());
  fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0) {
    std::fill(levels.begin(), levels.end(), 0);  // no reordering rather than none at all
  }
  return levels;
}

}  // namespace

SplitLine SplitUnits(std::string_view utf8) {
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  SplitLine line;
  line.text = DecodeUtf8(utf8);
  const std::vector<FriBidiLevel> levels = BidiLevels(line.text);
  line.units = Units(line.text, levels);
  if (std::any_of(levels.begin(), levels.end(), [](FriBidiLevel level) { return level > 0; })) {
    ToVisualOrder(line.units, levels);
    line.readingOrder = ReadingOrderOf(line.units, line.text.size());
  }
  return line;
}

std::string SplitLine::Utf8(const TextUnit& unit) const {
  std::string out;
  out.reserve(unit.end - unit.begin);
  for (char32_t c : CodePoints(unit)) {
    gunichar mirror = 0;
    if (unit.rightToLeft && g_unichar_get_mirror_char(c, &mirror)) c = mirror;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    char buffer[6];
    out.append(buffer, static_cast<size_t>(g_unichar_to_utf8(c, buffer)));
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  return g_utf8_validate_len(bytes.data(), bytes.size(), nullptr);
}

}  // namespace vq::fonts
