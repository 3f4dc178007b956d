#pragma once
// A small set of builds whose movie bytes and call traces are pinned: every effect, several fonts,
// sizes and styles, a long text and values outside the wizard's ranges. Any change to what the
// writer produces for them shows as a changed SHA-256.

#include "app/build_settings.h"
#include "engine/text_font.h"

#include <glib.h>  // g_compute_checksum_for_data

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

struct PinnedBuild {
  const char* name;
  std::string text;  // UTF-8, as typed
  BuildSettings settings;
  TextFont font;
  uint32_t seed = 1;
  const char* sha256;       // of the movie file, in lowercase hexadecimal
  const char* traceSha256;  // of the call trace (--trace), the movie named without its folder
};

/// The SHA-256 of bytes in lowercase hexadecimal.
inline std::string Sha256(const std::vector<uint8_t>& bytes) {
  const std::unique_ptr<gchar, decltype(&g_free)> digest(
      g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size()), &g_free);
  return digest.get();
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// A colour 0x00BBGGRR as the make command's RRGGBB.
inline std::string HexColor(uint32_t color) {
  char text[7];
  std::snprintf(text, sizeof text, "%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

/// The make command's options for a pinned build, without -o.
inline std::vector<std::string> MakeArgs(const PinnedBuild& build) {
  const BuildSettings& s = build.settings;
  const TextFont& f = build.font;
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
  if (f.color != kWindowTextColor) args.insert(args.end(), {"--color", HexColor(f.color)});
  return args;
}

inline std::string LongText() {
  std::string text;
  while (text.size() < 300) text += "The quick brown fox jumps over the lazy dog. ";
  return text.substr(0, 300);
}

inline const std::vector<PinnedBuild>& PinnedBuilds() {
  static const std::vector<PinnedBuild> builds = {
      {"Explode",
       "Your Text",
       {.effectIndex = 0},
       {},
       1,
       "7e1cf5e5df9e01b379c083a37a357bf05c6eb14252a8c82957a11b6dc3fdecc1",
       "0fe9e22020748995397ffa0702e9d5257421f022996fd99801856938aeb3405e"},
      {"Assemble",
       "Your Text",
       {.effectIndex = 1},
       {},
       7,
       "34263d215db8eb99d44f9d5eefe4eb61d7b36dee518a8426f0f00a3df1f212eb",
       "dc62475cdfb8a48c47d1b5fbb6a27c05592d08541722071fd23e92ddc93fd019"},
      {"Roller",
       "Your Text",
       {.effectIndex = 2},
       {},
       1,
       "7867a898481e619763869a9ee454122a899c389ecd01f8fc8c679f4a0656d8a2",
       "3d29f0befc2d2bf302477bb2d4e7af491ee6315c8fbe4ebd5817939668fbaf73"},
      {"Typewriter",
       "Your Text",
       {.effectIndex = 3},
       {},
       1,
       "8d8160f523e0c3817f2d8f83fd319290d08be2459b62201ff8cb99263c7656f8",
       "5c60ea1bae0db018eae92f02048589a6b22277fc8953143e87e7540ef264150a"},
      {"Randomizer",
       "Your Text",
       {.effectIndex = 4},
       {},
       12345,
       "b493290e1b888c9ffec797d19143bbb8269c6c52dab9fb69111a5bdad9d7aa92",
       "4307310a66accb3f63a6463088c94e25fa001e6fe0589df5033a2ae2231e508f"},
      {"Wave",
       "Your Text",
       {.effectIndex = 5},
       {},
       1,
       "b07b04e8970f0f86596a7322e473318320815cd297ab7e9fd3736bc050dbb4b1",
       "9ea42109799ff982bcaa94893f9bec7036485b2aa68ed50517d847fab1b45880"},
      {"WaveTwo",
       "Your Text",
       {.effectIndex = 6},
       {},
       1,
       "cbdb1953cf614c9ebfcd450ee4e02528e6cdd79aaeb4c721ab2d748694ab3a68",
       "032aeea0c9771512942bb3c550076822b5a600f96b784691b4793f4b3899ea24"},
      {"WaveThree",
       "Your Text",
       {.effectIndex = 7},
       {},
       1,
       "0f54b3d351972e9c2bdb1ac1c90d74d34cb1d81a4ecdb0e29bd552de5425c921",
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
       "ffcd4e699552d535023bda372be6bfe8f062973c98aec671902622e20b1dcf9c",
       "b641012071aa071e6071c09f2647843b461797299f6e3068f4e6026009ab8ede"},
      {"TinySerif",
       "tiny",
       {.effectIndex = 3},
       {.name = "Times New Roman", .size = 6},
       1,
       "4ea6dc381fa9b9432627579f5f1d2a2487812eddd64766a5ab00bb40bbaba05e",
       "8e2bc2cb5193e3dcd2ae90768671013de8dc5cf2f44953b57b8b6e8c26235df2"},
      {"LargerThanTheShapes",
       "Ag",
       {.effectIndex = 2},
       {.size = 100},
       1,
       "12387a2d62b0e009e7651bc681138823c5398cd337cc846a343a27f7fe72ce37",
       "40cd6e6ea14a099457d9926439701bf9b83ee485d7cbbe7464f127be366a8832"},
      {"LongText",
       LongText(),
       {.width = 4500, .effectIndex = 0},
       {},
       99,
       "63732d000f694191011f51fab63a2504ced4557d6e4e189939b542300ff311f8",
       "211cca8b2bf1e8883102a18015e148b0ce9aa5b9c51e3cbd7cb01e56d954d80d"},
      {"ZeroAndNegativeValues",
       "Odd",
       {.frameRate = 0, .width = 0, .height = -5, .effectIndex = 1},
       {},
       3,
       "43df5d45ad8ba0f0dfb37c681c35c3631f1e8e829095ffd0faea6419f3cbf8e8",
       "b902ac758a5ab8f483d30568e0d959f105a32a53137176891ad3c51056587608"},
      {"BeyondTheRanges",
       "Big",
       {.frameRate = 1000, .width = 5000, .effectIndex = 4},
       {},
       2,
       "b27677a80d42deaadf838e3e103ac39e160ddbe5c148e61c72eef429969059fc",
       "ea9e8edbbeeaf5b9ec21c5684ff327ff406e744b9431b9b479deb59fdd4b4f16"},
      {"EmptyText",
       "",
       {.effectIndex = 0},
       {},
       1,
       "d2d09ea66047bd3596857d09617e5904125a04481712b87b722abe05459ac2b2",
       "1774296571aba38ce397df1e7152f8a8511faa4ea9639666ecfca0222e82a56f"},
      {"CodePageCharacters",
       "Grüße €—",
       {.effectIndex = 6},
       {.name = "Liberation Serif", .italic = true, .color = 0x0000AA00},
       1,
       "c9fe9cc6c4907b4eb7c5dfc249fde5245ad9416d896068986855ac04848c6aff",
       "54e20aea76cd4cd112eae359a50a2a6abb522cec0cf1a4c8721463e21c59e111"},
      {"SpacesOnly",
       "   ",
       {.effectIndex = 7},
       {},
       1,
       "0a1805a6a2de272c7ff28f7772e751b0ffa993243b57705f0688dba42204ea7d",
       "dd9803f3dfa581f3861db8b5ff665a14352b846c0bd12a50dcf0b1ef4d0a2e69"},
  };
  return builds;
}
