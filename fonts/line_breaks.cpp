#include "fonts/line_breaks.h"

#include <linebreak.h>

#include <mutex>
#include <string>

namespace vq::fonts {
namespace {

// The length in bytes of the mandatory break that starts at `at`, or 0.
size_t BreakLength(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::string_view rest = text.substr(at);
  switch (byte) {
    case '\n':
    case '\v':
    case '\f':
      return 1;
    case '\r':
      return rest.starts_with("\r\n") ? 2 : 1;
    case 0xC2:
      return rest.starts_with("\u0085") ? 2 : 0;
    case 0xE2:
      return rest.starts_with("\u2028") || rest.starts_with("\u2029") ? 3 : 0;
    default:
      return 0;
  }
}

// The blanks a line may end in at a break: they take no room at the line's end.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

int32_t WidthOf(const FontStyle& font, std::string_view text) {
  return text.empty() ? 0 : MeasureLine(font, text).extent.width;
}

// The pieces of a line between the places it may break, each ending where a new line may
// start (after a blank, a hyphen, between two ideographs, ...).
std::vector<std::string_view> Words(std::string_view utf8) {
  static std::once_flag initialised;
  std::call_once(initialised, init_linebreak);
  std::string breaks(utf8.size(), LINEBREAK_NOBREAK);
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), nullptr,
                      breaks.data());
  std::vector<std::string_view> words;
  size_t begin = 0;
  for (size_t i = 0; i + 1 < utf8.size(); ++i) {
    if (breaks[i] == LINEBREAK_ALLOWBREAK || breaks[i] == LINEBREAK_MUSTBREAK) {
      words.push_back(utf8.substr(begin, i + 1 - begin));
      begin = i + 1;
    }
  }
  words.push_back(utf8.substr(begin));
  return words;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view utf8) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = BreakLength(utf8, i);
    if (length == 0) {
      ++i;
      continue;
    }
    lines.push_back(utf8.substr(begin, i - begin));
    i += length;
    begin = i;
  }
  lines.push_back(utf8.substr(begin));
  return lines;
}

WrappedLine WrapLine(std::string_view utf8, const FontStyle& font, int32_t maxWidth) {
  if (WidthOf(font, utf8) <= maxWidth) return {{utf8}, {}};
  WrappedLine wrapped;
  size_t lineBegin = 0;
  size_t lineEnd = 0;     // the end of the line's last word, its blanks left out
  int64_t lineWidth = 0;  // the words on the line, their blanks counted
  bool lineEmpty = true;  // nothing but blanks on the line yet
  for (const std::string_view word : Words(utf8)) {
    const auto begin = static_cast<size_t>(word.data() - utf8.data());
    const std::string_view bare = WithoutTrailingBlanks(word);
    const int32_t bareWidth = WidthOf(font, bare);
    if (!lineEmpty && lineWidth + bareWidth > maxWidth) {
      wrapped.lines.push_back(utf8.substr(lineBegin, lineEnd - lineBegin));
      lineBegin = lineEnd = begin;
      lineWidth = 0;
      lineEmpty = true;
    }
    if (bare.empty()) {  // blanks before the first word: the line's indent
      lineWidth += WidthOf(font, word);
      continue;
    }
    if (lineEmpty && lineWidth + bareWidth > maxWidth) wrapped.overlongWords.push_back(bare);
    lineWidth += bare.size() == word.size() ? bareWidth : WidthOf(font, word);
    lineEnd = begin + bare.size();
    lineEmpty = false;
  }
  wrapped.lines.push_back(utf8.substr(lineBegin, lineEnd - lineBegin));
  return wrapped;
}

}  // namespace vq::fonts
