// Lottie's containers read back by libraries of their own: the Telegram sticker gunzipped by
// zlib, the dotLottie archive opened by libzip, each holding the plain Lottie export's bytes.
#include "base/c_handle.h"
#include "export/export_format.h"
#include "export/lottie/dotlottie_export.h"
#include "export/lottie/zip_archive.h"
#include "tests/export/styled_square.h"
#include "tests/support/files.h"

#include <rapidjson/document.h>
#include <rlottie.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

// The full style's square on a sticker's stage, reddening and fading: every part a glyph
// asset has.
model::Movie StickerMovie() {
  model::Movie movie = test::ReddeningThenFadingSquare();
  movie.width = model::Twips::FromPixels(512);
  movie.height = model::Twips::FromPixels(512);
  return movie;
}

void Export(const model::Movie& movie, const std::filesystem::path& path,
            const ExportOptions& options = {}) {
  ExportFormatFor(path.string())->write(movie, options, path.string(), nullptr);
}

// The one member of a gzip file, inflated by zlib; "" when it is not whole gzip.
std::string Gunzipped(const std::string& bytes) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string text;
  int status = Z_OK;
  while (status == Z_OK) {
    char chunk[4096];
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - stream.avail_out);
  }
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole ? text : std::string();
}

// Every entry of a ZIP file by name, as libzip reads it (its local headers checked against the
// directory, each entry against its CRC); empty when it cannot be opened.
std::map<std::string, std::string> Unzipped(const std::filesystem::path& path) {
  int error = 0;
  const vq::CHandle<zip_t, zip_discard> archive(
      zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  std::map<std::string, std::string> entries;
  if (!archive) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0) return {};
    const vq::CHandle<zip_file_t, zip_fclose> file(zip_fopen_index(archive.get(), i, 0));
    std::string content(stat.size, '\0');
    if (!file ||
        zip_fread(file.get(), content.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
      return {};
    }
    entries[stat.name] = content;
  }
  return entries;
}

// Every layer of a document, at the top and in its precompositions.
std::vector<const rapidjson::Value*> Layers(const rapidjson::Document& document) {
  std::vector<const rapidjson::Value*> layers;
  for (const auto& layer : document["layers"].GetArray()) layers.push_back(&layer);
  for (const auto& asset : document["assets"].GetArray()) {
    if (!asset.HasMember("layers")) continue;
    for (const auto& layer : asset["layers"].GetArray()) layers.push_back(&layer);
  }
  return layers;
}

// Whether a string stands anywhere under the key "x": where Lottie keeps an expression.
bool HasExpression(const rapidjson::Value& value) {
  if (value.IsArray()) {
    for (const auto& item : value.GetArray()) {
      if (HasExpression(item)) return true;
    }
  } else if (value.IsObject()) {
    for (const auto& member : value.GetObject()) {
      if (member.name == "x" && member.value.IsString()) return true;
      if (HasExpression(member.value)) return true;
    }
  }
  return false;
}

class LottieContainers : public ::testing::Test {
 protected:
  test::TempFolder dir_;
};

// Without a background the sticker is the Lottie export's bytes; a background is a shape
// layer in it (below), which Telegram's player draws as the Lottie file's solid.
TEST_F(LottieContainers, StickerIsTheLottieExportMarkedAndGzipped) {
  ExportOptions options;
  options.transparent = true;
  options.holdSeconds = 0.5;
  Export(StickerMovie(), dir_ / "clip.json", options);
  Export(StickerMovie(), dir_ / "clip.tgs", options);
  const std::string json = test::ReadFile(dir_ / "clip.json");
  const std::string sticker = test::ReadFile(dir_ / "clip.tgs");
  ASSERT_GE(sticker.size(), 2u);
  EXPECT_EQ(sticker.substr(0, 2), "\x1f\x8b") << "gzip's magic";
  EXPECT_EQ(Gunzipped(sticker), "{\"tgs\":1," + json.substr(1));
  EXPECT_LT(sticker.size(), json.size() / 3) << "compressed";
}

TEST_F(LottieContainers, StickerKeepsGlyphsAsShapesWithoutMasksOrExpressions) {
  Export(StickerMovie(), dir_ / "clip.tgs");
  rapidjson::Document document;
  document.Parse(Gunzipped(test::ReadFile(dir_ / "clip.tgs")).c_str());
  ASSERT_FALSE(document.HasParseError());
  EXPECT_EQ(document["tgs"].GetInt(), 1);
  EXPECT_EQ(document["w"].GetInt(), 512);
  EXPECT_EQ(document["h"].GetInt(), 512);
  int shapeLayers = 0;
  for (const rapidjson::Value* layer : Layers(document)) {
    const int type = (*layer)["ty"].GetInt();
    EXPECT_NE(type, 5) << "a text layer";
    EXPECT_NE(type, 1) << "a solid layer";
    EXPECT_FALSE(layer->HasMember("masksProperties"));
    EXPECT_FALSE(layer->HasMember("hasMask") && (*layer)["hasMask"].GetBool());
    EXPECT_FALSE(layer->HasMember("ddd") && (*layer)["ddd"].GetInt() != 0) << "a 3D layer";
    shapeLayers += type == 4;
  }
  EXPECT_GT(shapeLayers, 0) << "the glyphs are shapes";
  const rapidjson::Value& background = document["layers"].GetArray()[document["layers"].Size() - 1];
  EXPECT_STREQ(background["nm"].GetString(), "background");
  EXPECT_EQ(background["ty"].GetInt(), 4) << "the background a rectangle";
  EXPECT_FALSE(HasExpression(document));
}

// rlottie, the player Telegram's apps draw stickers with, takes the mark and draws every frame
// of the sticker as it draws the Lottie file's.
TEST_F(LottieContainers, TelegramsPlayerDrawsTheStickerAsTheLottieFile) {
  ExportOptions options;
  options.holdSeconds = 0.2;
  Export(StickerMovie(), dir_ / "clip.json", options);
  Export(StickerMovie(), dir_ / "clip.tgs", options);
  const auto sticker = rlottie::Animation::loadFromData(
      Gunzipped(test::ReadFile(dir_ / "clip.tgs")), "sticker", "", false);
  const auto plain =
      rlottie::Animation::loadFromData(test::ReadFile(dir_ / "clip.json"), "plain", "", false);
  ASSERT_TRUE(sticker && plain);
  size_t width = 0, height = 0;
  sticker->size(width, height);
  EXPECT_EQ(width, 512u);
  EXPECT_EQ(height, 512u);
  EXPECT_EQ(sticker->frameRate(), 10);
  EXPECT_EQ(sticker->totalFrame(), 3u + 2u) << "three frames and the hold's two";
  std::vector<uint32_t> shown(512 * 512), expected(512 * 512);
  for (size_t frame = 0; frame < sticker->totalFrame(); ++frame) {
    rlottie::Surface shownSurface(shown.data(), 512, 512, 512 * 4);
    rlottie::Surface expectedSurface(expected.data(), 512, 512, 512 * 4);
    sticker->renderSync(frame, shownSurface);
    plain->renderSync(frame, expectedSurface);
    EXPECT_EQ(shown, expected) << "frame " << frame;
    EXPECT_NE(std::count(shown.begin(), shown.end(), shown.front()), 512 * 512) << "drawn";
  }
}

TEST_F(LottieContainers, DotLottieHoldsTheManifestAndTheLottieExport) {
  for (const bool loop : {true, false}) {
    ExportOptions options;
    options.loop = loop;
    Export(StickerMovie(), dir_ / "my clip.json", options);
    Export(StickerMovie(), dir_ / "my clip.lottie", options);
    const std::map<std::string, std::string> entries = Unzipped(dir_ / "my clip.lottie");
    ASSERT_EQ(entries.size(), 2u) << loop;
    ASSERT_TRUE(entries.contains("animations/my_clip.json"));
    EXPECT_EQ(entries.at("animations/my_clip.json"), test::ReadFile(dir_ / "my clip.json"));
    rapidjson::Document manifest;
    manifest.Parse(entries.at("manifest.json").c_str());
    ASSERT_FALSE(manifest.HasParseError());
    EXPECT_STREQ(manifest["version"].GetString(), "1");
    EXPECT_STREQ(manifest["generator"].GetString(), "Velloran Quernel");
    const auto& animations = manifest["animations"].GetArray();
    ASSERT_EQ(animations.Size(), 1u);
    EXPECT_STREQ(animations[0]["id"].GetString(), "my_clip");
    EXPECT_EQ(animations[0]["loop"].GetBool(), loop);
  }
}

TEST_F(LottieContainers, TheSameMovieGivesTheSameArchive) {
  Export(StickerMovie(), dir_ / "a.lottie");
  const std::string first = test::ReadFile(dir_ / "a.lottie");
  // ZIP's times have two-second steps: a clock read while writing would show by then.
  sleep(2);
  Export(StickerMovie(), dir_ / "a.lottie");
  EXPECT_EQ(test::ReadFile(dir_ / "a.lottie"), first);
}

TEST_F(LottieContainers, ArchiveEntriesReadBackAsWritten) {
  std::string noise(5000, '\0');
  uint32_t state = 1;
  for (char& c : noise) c = static_cast<char>((state = state * 1664525 + 1013904223) >> 24);
  const std::string runs(100000, 'a');
  const std::vector<lottie::ZipEntry> entries = {
      {"empty.json", ""},
      {"noise.bin", noise},  // stored: deflate cannot shrink it
      {"animations/runs.json", runs},
      {"animations/\xC3\xA9t\xC3\xA9.json", "{\"v\":\"5.7.0\"}"},
  };
  const std::vector<uint8_t> archive = lottie::ZipArchive(entries);
  test::WriteFile(dir_ / "entries.zip", std::string(archive.begin(), archive.end()));
  const std::map<std::string, std::string> read = Unzipped(dir_ / "entries.zip");
  ASSERT_EQ(read.size(), entries.size());
  for (const lottie::ZipEntry& entry : entries) {
    ASSERT_TRUE(read.contains(entry.name)) << entry.name;
    EXPECT_EQ(read.at(entry.name), entry.content) << entry.name;
  }
  EXPECT_LT(archive.size(), noise.size() + 1000) << "the runs deflated";
}

TEST(AnimationIdTest, KeepsWhatAFileNameInAnArchiveTakes) {
  const std::pair<const char*, const char*> cases[] = {
      {"clip", "clip"},
      {"My-clip_2", "My-clip_2"},
      {"a b.c", "a_b_c"},              // no blank, no second extension
      {"../up", "___up"},              // no way out of the animations' folder
      {"\xC3\xA9t\xC3\xA9", "__t__"},  // each byte of what is not ASCII
      {"", "animation"},
  };
  for (const auto& [stem, id] : cases) EXPECT_EQ(lottie::AnimationId(stem), id) << stem;
}

}  // namespace
}  // namespace vq::exports
