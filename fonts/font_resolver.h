#pragma once
// Font look-up by family name, as the machine's font configuration answers it.

#include <optional>
#include <string>

namespace vq::fonts {

/// A font file chosen for a family and style, with the styles the file lacks and that must be
/// synthesised.
struct ResolvedFont {
  std::string file;
  int index = 0;  // face index inside a collection file
  bool embolden = false;
  bool oblique = false;
};

/// Loads the font configuration now, once for the process, so that threads which look fonts up
/// later find it loaded rather than each loading it at the same moment. A machine without a
/// font configuration fails (std::runtime_error).
void LoadFontConfiguration();

/// The best font file for a family with bold and italic flags. An unknown family gets the
/// configuration's usual substitute; only a machine without any font fails (std::runtime_error).
ResolvedFont ResolveFont(const std::string& family, bool bold, bool italic);

/// The family drawn in place of family, in a style, when the machine does not have it: nothing
/// when it is installed, or when the configuration gives it a stand-in of its own (a metric
/// twin, as "Liberation Sans" for "Arial"); otherwise the family of the usual substitute.
std::optional<std::string> SubstituteFamily(const std::string& family, bool bold, bool italic);

}  // namespace vq::fonts
