#include "fonts/font_resolver.h"

#include "base/c_handle.h"
#include "base/kept_for_life.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace vq::fonts {
namespace {

using Pattern = vq::CHandle<FcPattern, FcPatternDestroy>;

bool SameFamily(const FcChar8* a, const std::string& b) {
  return FcStrCmpIgnoreCase(a, reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

// Whether a family value of a pattern names family; with strongOnly, only values the
// configuration bound strongly (a deliberate stand-in, not a generic fallback).
bool NamesFamily(const FcPattern* pattern, const std::string& family, bool strongOnly) {
  FcValue value;
  FcValueBinding binding = FcValueBindingWeak;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    if (value.type != FcTypeString) continue;
    if (strongOnly && binding == FcValueBindingWeak) continue;
    if (SameFamily(value.u.s, family)) return true;
  }
  return false;
}

// What one look-up of a family and style gives: the file, and the family drawn in its place.
struct Lookup {
  ResolvedFont font;
  std::optional<std::string> substitute;
};

Lookup LookUp(const std::string& family, bool bold, bool italic) {
  LoadFontConfiguration();
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* file = nullptr;
  FcChar8* used = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FAMILY, 0, &used) != FcResultMatch) {
    throw std::runtime_error("no font is installed for \"" + family + "\"");
  }

  Lookup lookup;
  lookup.font.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &lookup.font.index);
  // Synthesise what the chosen face lacks, as the desktop's text renderer would.
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
  lookup.font.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
  lookup.font.oblique = italic && slant == FC_SLANT_ROMAN;

  const std::string usedFamily = reinterpret_cast<const char*>(used);
  if (!NamesFamily(match.get(), family, false) && !NamesFamily(pattern.get(), usedFamily, true)) {
    lookup.substitute = usedFamily;
  }
  return lookup;
}

// Each family and style is looked up once: a build asks for its font's file and for its
// substitute, and fontconfig's matching is the costliest part of a short build's start. Per
// thread, as the faces are.
const Lookup& Cached(const std::string& family, bool bold, bool italic) {
  thread_local std::map<std::tuple<std::string, bool, bool>, Lookup> lookups;
  const auto key = std::make_tuple(family, bold, italic);
  auto found = lookups.find(key);
  if (found == lookups.end()) found = lookups.emplace(key, LookUp(family, bold, italic)).first;
  return found->second;
}

}  // namespace

void LoadFontConfiguration() {
  // fontconfig keeps its configuration until the process ends, and loses the pointer to a
  // little of it on the way.
  const KeptForLife configuration;
  if (!FcInit()) throw std::runtime_error("the font configuration cannot be loaded");
}

ResolvedFont ResolveFont(const std::string& family, bool bold, bool italic) {
  return Cached(family, bold, italic).font;
}

std::optional<std::string> SubstituteFamily(const std::string& family, bool bold, bool italic) {
  return Cached(family, bold, italic).substitute;
}

}  // namespace vq::fonts
