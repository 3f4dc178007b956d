/*
 * Records each movie-library call as one text line on a stream, then forwards it to an inner
 * library. Most calls write their line before forwarding, so a call the inner library then rejects
 * is still on record. makeShape needs the returned id, so it writes its line afterwards. After
 * each line, CheckWritten turns a failed stream into MovieLibraryError before anything is
 * forwarded. Strings pass through JsonString so that no name can split a line.
 */
#include "movielib/tracing_library.h"

#include <glib.h>  // g_utf8_get_char_validated

#include <algorithm>
#include <cstdio>

namespace vq::movielib {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  auto escape = [&out](unsigned unit) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
    out += buffer;
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
      ++i;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
      ++i;
    } else if (byte < 0x80) {
      escape(byte);
      ++i;
    } else {
      const gunichar c =
          g_utf8_get_char_validated(utf8.data() + i, static_cast<gssize>(utf8.size() - i));
      // Minus one marks an invalid sequence, and minus two marks one cut off by the end of the
      // text.
      if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
        escape(byte);  // a byte that is no UTF-8 stands for itself
        ++i;
        continue;
      }
      if (c > 0xffff) {
        escape(0xd800 + ((c - 0x10000) >> 10));
        escape(0xdc00 + ((c - 0x10000) & 0x3ff));
      } else {
        escape(c);
      }
      // The lead byte's table entry gives the length of the sequence just validated.
      i += static_cast<size_t>(g_utf8_skip[byte]);
    }
  }
  return out + "\"";
}

void TracingLibrary::CheckWritten() const {
  // The stream's failure state stays set, so after one lost line every later call throws here too.
  if (!out_) throw MovieLibraryError("the call trace could not be written");
}

void TracingLibrary::createMovie(int32_t frameRate) {
  out_ << "createMovie " << frameRate << '\n';
  CheckWritten();
  inner_.createMovie(frameRate);
}

void TracingLibrary::setBkColor(int32_t red, int32_t green, int32_t blue) {
  out_ << "setBkColor " << red << ' ' << green << ' ' << blue << '\n';
  CheckWritten();
  inner_.setBkColor(red, green, blue);
}

void TracingLibrary::setGlyphStyle(int32_t count, const int32_t* params) {
  out_ << "setGlyphStyle " << count;
  // The parameters of a count the library takes; another is refused unread.
  if (count == FLASH_STYLE_PARAM_COUNT && params != nullptr) {
    for (int32_t i = 0; i < count; ++i) out_ << ' ' << params[i];
  }
  out_ << '\n';
  CheckWritten();
  inner_.setGlyphStyle(count, params);
}

int32_t TracingLibrary::makeShape(const std::string& fontName, int32_t code, int32_t count,
                                  const int32_t* params) {
  // If the inner call throws, no line is written for it.
  const int32_t id = inner_.makeShape(fontName, code, count, params);
  out_ << "makeShape " << JsonString(fontName) << ' ' << code << ' ' << count;
  if (code == FLASH_CODE_UNIT_TEXT) {
    // The positions up to strike-out, then the unit's text in place of its length and bytes.
    for (int i = 0; i < FLASH_GLYPH_TEXT_LENGTH; ++i) out_ << ' ' << params[i];
    std::string text;
    // Each text byte sits in its own integer and is cast back to char before escaping.
    for (int32_t i = 0; i < params[FLASH_GLYPH_TEXT_LENGTH]; ++i) {
      text += static_cast<char>(params[FLASH_GLYPH_TEXT + i]);
    }
    out_ << ' ' << JsonString(text);
  } else if (code == FLASH_CODE_BOX) {
    for (int32_t i = 0; i < FLASH_BOX_PARAM_COUNT; ++i) out_ << ' ' << params[i];
  } else {
    // The positions every call sets, and any the count says are set beyond them (strike-out).
    for (int i = 0; i < std::max<int32_t>(FLASH_GLYPH_PARAM_COUNT, count - 1); ++i) {
      out_ << ' ' << params[i];
    }
  }
  out_ << " -> " << id << '\n';
  CheckWritten();
  return id;
}

void TracingLibrary::transformObject(int32_t id, int32_t sameId, const TxfmBlock& block) {
  out_ << "transformObject " << id << ' ' << sameId;
  for (int32_t value : block) out_ << ' ' << value;
  out_ << '\n';
  CheckWritten();
  inner_.transformObject(id, sameId, block);
}

void TracingLibrary::showFrame() {
  out_ << "showFrame\n";
  CheckWritten();
  inner_.showFrame();
}

void TracingLibrary::writeMovie(const std::string& path, int32_t width, int32_t height,
                                int32_t frameRate, int32_t flag) {
  out_ << "writeMovie " << JsonString(path) << ' ' << width << ' ' << height << ' ' << frameRate
       << ' ' << flag << '\n';
  CheckWritten();
  inner_.writeMovie(path, width, height, frameRate, flag);
}

}  // namespace vq::movielib
