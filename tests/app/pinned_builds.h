/*
 * Holds a fixed set of make inputs, each paired with the SHA-256 of what its movie's frames show
 * and of its call trace, plus the helpers that turn an entry into make's options and compute those
 * digests. PinnedBuilds() builds the table once, and MakeArgs (with HexColor) turns an entry into
 * the command line. After make has run, ShownFramesDigest and Sha256 reduce its output to strings
 * that are compared with the entry. The digests go through GLib's checksum, so they come out as
 * lowercase hexadecimal like the pinned values.
 */
#pragma once
// A small set of builds whose movies and call traces are pinned: every effect, several fonts,
// sizes and styles, a long text and values outside the wizard's ranges. What each frame shows is
// pinned, not the bytes: the writer may pack the same frames differently, and any change to what
// a player shows, or to the calls a build makes, appears as a changed SHA-256.

#include "app/build_settings.h"
#include "base/c_handle.h"
#include "engine/text_font.h"
#include "tests/support/files.h"
#include "tests/support/shown_frames.h"

#include <glib.h>  // g_compute_checksum_for_data

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vq::app {

// Every table entry fills these fields by position, not by name: name, text, settings, font, seed,
// then the two digests. Reordering fields would shift every entry's values, and swapping the two
// const char* digests would still compile.
struct PinnedBuild {
  const char* name;
  std::string text;  // UTF-8, as typed
  BuildSettings settings;
  // Most entries leave this as {}, so they use the font's defaults; MakeArgs still passes that
  // name and size explicitly.
  engine::TextFont font;
  uint32_t seed = 1;
  const char* shownFrames;  // SHA-256 of test::ShownFrames, in lowercase hexadecimal
  // This digest is taken after every "<folder>/" prefix is erased from the trace, so it does not
  // depend on the temporary folder the test writes into.
  const char* traceSha256;  // of the call trace (--trace), the movie named without its folder
};

/// The SHA-256 of bytes in lowercase hexadecimal.
inline std::string Sha256(const std::vector<uint8_t>& bytes) {
  // g_compute_checksum_for_data returns a newly allocated string; the handle frees it with g_free
  // when the function returns.
  const vq::CHandle<gchar, g_free> digest(
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size()));
  // The text is copied into the returned std::string before the handle frees the GLib buffer.
  return digest.get();
}

inline std::string Sha256(const std::string& text) {
  // Hashes exactly the string's bytes, with no terminating NUL.
  return Sha256(std::vector<uint8_t>(text.begin(), text.end()));
}

/// The SHA-256 of what a movie file's frames show.
inline std::string ShownFramesDigest(const std::vector<uint8_t>& file) {
  // The digest is of test::ShownFrames' byte form, so any change to that form changes every pinned
  // shownFrames value.
  return Sha256(test::ShownFrames(test::ParseMovie(file)));
}

/// A colour 0x00BBGGRR as the make command's RRGGBB.
inline std::string HexColor(uint32_t color) {
  // Six hex digits plus the NUL; each masked byte is at most 0xFF, so each %02x writes exactly two
  // digits. Example: 0x00996633 gives red 0x33, green 0x66, blue 0x99, so "336699". The top byte
  // is dropped.
  char text[7];
  std::snprintf(text, sizeof text, "%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

/// The make command's options for a pinned build, without -o.
inline std::vector<std::string> MakeArgs(const PinnedBuild& build) {
  const BuildSettings& s = build.settings;
  const engine::TextFont& f = build.font;
  // These options are always passed, even when the value is a default. The style flags and the
  // colour below are added only when set.
  std::vector<std::string> args = {"--text",   build.text,
                                   "--effect", std::to_string(s.effectIndex),
                                   "--width",  std::to_string(s.width),
                                   "--height", std::to_string(s.height),
                                   "--fps",    std::to_string(s.frameRate),
                                   "--bg",     HexColor(s.bkcolor),
                                   "--font",   f.name,
                                   "--size",   std::to_string(f.size),
                                   "--seed",   std::to_string(build.seed)};
  if (f.bold) args.push_back("--bold");
  if (f.italic) args.push_back("--italic");
  if (f.underline) args.push_back("--underline");
  if (f.strikeout) args.push_back("--strikeout");
  // A colour equal to the default window text colour is left off, so builds with the default font
  // pass no --color. Example: 0x0000AA00 becomes "--color 00aa00".
  if (f.color != engine::kWindowTextColor) args.insert(args.end(), {"--color", HexColor(f.color)});
  return args;
}

// The sentence is 45 characters with its trailing space. Six copies make 270 characters and seven
// make 315, so the loop stops at seven. The cut to 300 ends 30 characters into the seventh copy,
// at "...jumps over".
inline std::string LongText() {
  std::string text;
  while (text.size() < 300) text += "The quick brown fox jumps over the lazy dog. ";
  return text.substr(0, 300);
}

// This is a function-local static, so it is built on first call and LongText() runs once. Each
// build writes name.swf and name.trace into one shared folder, so names must stay unique or one
// entry's files overwrite another's.
inline const std::vector<PinnedBuild>& PinnedBuilds() {
  static const std::vector<PinnedBuild> builds = {
      {"Explode",
       "Your Text",
       {.effectIndex = 0},
       {},
       1,
       "36c85e0e475f1680b52fad7e2595fa846b700b034533bdd53cbc2b13b650b8ce",
       "0fe9e22020748995397ffa0702e9d5257421f022996fd99801856938aeb3405e"},
      {"Assemble",
       "Your Text",
       {.effectIndex = 1},
       {},
       7,
       "cf12d7693463e1c9baa576154d7656560ee2a54664d2067657005842840ca1ec",
       "dc62475cdfb8a48c47d1b5fbb6a27c05592d08541722071fd23e92ddc93fd019"},
      {"Roller",
       "Your Text",
       {.effectIndex = 2},
       {},
       1,
       "ebd632a1bc836d40b5742bcaf0fe2d57d8a03dc587cadf1ee17c38f3ad0119d2",
       "3d29f0befc2d2bf302477bb2d4e7af491ee6315c8fbe4ebd5817939668fbaf73"},
      {"Typewriter",
       "Your Text",
       {.effectIndex = 3},
       {},
       1,
       "42dc712e3b611f164283a5317a18d425a8ef46c7e39eae2cc0b732b9db904f1d",
       "5c60ea1bae0db018eae92f02048589a6b22277fc8953143e87e7540ef264150a"},
      {"Randomizer",
       "Your Text",
       {.effectIndex = 4},
       {},
       12345,
       "29a10d3d804e1e3648cb6c86db545a07dd0a7cbd783cdfaa10297b095140cf59",
       "4307310a66accb3f63a6463088c94e25fa001e6fe0589df5033a2ae2231e508f"},
      {"Wave",
       "Your Text",
       {.effectIndex = 5},
       {},
       1,
       "bc37dcc4aa77d789939fcaebe5e6080d0a3c7d2559c2359e3cd71fd1004c21d8",
       "9ea42109799ff982bcaa94893f9bec7036485b2aa68ed50517d847fab1b45880"},
      {"WaveTwo",
       "Your Text",
       {.effectIndex = 6},
       {},
       1,
       "8c85368ed4f118f8c74ef3179dd07cbc2241b8593a88dc85829d517f4576efd9",
       "032aeea0c9771512942bb3c550076822b5a600f96b784691b4793f4b3899ea24"},
      {"WaveThree",
       "Your Text",
       {.effectIndex = 7},
       {},
       1,
       "016951e7443eaa9485e5f53e4849261eec7d3b4a5dc47df738b37646fa9b659c",
       "058546a6bc2919e2b13736b82d6dccb36cc5cd913fb8bea5aa80cd231a0a10cf"},
      {"BoldItalicUnderlinedOnColour",
       "Styled",
       {.bkcolor = 0x00996633, .effectIndex = 5},
       {.name = "DejaVu Sans",
        .size = 30,
        .bold = true,
        .italic = true,
        .underline = true,
        .color = 0x000000FF},
       1,
       "911087a446ab278678ff3dcd5705847fa4b5873d14cea49873cc2157c46a3ff3",
       "b641012071aa071e6071c09f2647843b461797299f6e3068f4e6026009ab8ede"},
      {"TinySerif",
       "tiny",
       {.effectIndex = 3},
       {.name = "Times New Roman", .size = 6},
       1,
       "c276ff6c8588f7c983524a114cfd12711f0c410589e0d9178f7e2ae62a8ae156",
       "8e2bc2cb5193e3dcd2ae90768671013de8dc5cf2f44953b57b8b6e8c26235df2"},
      {"LargerThanTheShapes",
       "Ag",
       {.effectIndex = 2},
       {.size = 100},
       1,
       "08183c9b958b44b5dc2f1c2c7dfa90fee319e42cb9a0f84849bde228d7bc6d32",
       "40cd6e6ea14a099457d9926439701bf9b83ee485d7cbbe7464f127be366a8832"},
      {"LongText",
       LongText(),
       {.width = 4500, .effectIndex = 0},
       {},
       99,
       "254170ab28f0c2ed3d68b598f1179b3ff6b30331094c54c58974969ef2d84758",
       "211cca8b2bf1e8883102a18015e148b0ce9aa5b9c51e3cbd7cb01e56d954d80d"},
      {"ZeroAndNegativeValues",
       "Odd",
       {.frameRate = 0, .width = 0, .height = -5, .effectIndex = 1},
       {},
       3,
       "60449bf762d8726dcc8b5848bb771b67da96767a0eb1fbebc94292f90587a7ff",
       "b902ac758a5ab8f483d30568e0d959f105a32a53137176891ad3c51056587608"},
      {"BeyondTheRanges",
       "Big",
       {.frameRate = 1000, .width = 5000, .effectIndex = 4},
       {},
       2,
       "87442c5946c793a10f5965572ae065fb31c12b98f465818659c3efd4bae6709c",
       "ea9e8edbbeeaf5b9ec21c5684ff327ff406e744b9431b9b479deb59fdd4b4f16"},
      {"EmptyText",
       "",
       {.effectIndex = 0},
       {},
       1,
       "90a0baaff31b95f3f7f1e882f1b6d7b2244848edb423b3ac2838149c778c8bcb",
       "1774296571aba38ce397df1e7152f8a8511faa4ea9639666ecfca0222e82a56f"},
      {"CodePageCharacters",
       "Grüße €—",
       {.effectIndex = 6},
       {.name = "Liberation Serif", .italic = true, .color = 0x0000AA00},
       1,
       "7db62961cbc04fd1b36a7c21c2ee73ef00bb676312e9e9ab620c2f31717871fb",
       "54e20aea76cd4cd112eae359a50a2a6abb522cec0cf1a4c8721463e21c59e111"},
      {"SpacesOnly",
       "   ",
       {.effectIndex = 7},
       {},
       1,
       "6c5c93b894fd42be51b5cd2d5894ea78bea695bfddfe423ef75eb0cd05e9c20d",
       "dd9803f3dfa581f3861db8b5ff665a14352b846c0bd12a50dcf0b1ef4d0a2e69"},
  };
  return builds;
}

}  // namespace vq::app
