/*
 * Builds a dotLottie archive in memory and puts it at path in one step: the Lottie document goes
 * under an id made from the file's stem, and a manifest names that same id.
 */
#include "export/lottie/dotlottie_export.h"

#include "export/lottie/json_writer.h"
#include "export/lottie/lottie_document.h"
#include "export/lottie/zip_archive.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

#include <array>

namespace vq::exports::lottie {
namespace {

// Takes the same id as the animation entry's name, so the manifest points at that entry.
std::string Manifest(const std::string& id, bool loop) {
  rapidjson::StringBuffer buffer;
  JsonWriter json(buffer);
  json.StartObject();
  json.Key("version");
  json.String("1");
  json.Key("generator");
  json.String("Velloran Quernel");
  json.Key("animations");
  json.StartArray();
  json.StartObject();
  json.Key("id");
  json.String(id.c_str());
  json.Key("loop");
  json.Bool(loop);
  json.EndObject();
  json.EndArray();
  json.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool KeptInId(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string AnimationId(const std::string& stem) {
  if (stem.empty()) return "animation";
  std::string id = stem;
  for (char& c : id) {
    // Bytes outside ASCII fail every test, so each byte of a multibyte UTF-8 character becomes its
    // own "_": "café" gives "caf__".
    if (!KeptInId(c)) c = '_';
  }
  return id;
}

void WriteDotLottie(const model::Movie& movie, const ExportOptions& options,
                    const std::string& path, const ExportProgress& progress) {
  // The document's name keeps the stem as it is; only the id is restricted.
  const std::string stem = io::WithoutExtension(io::FileNamePart(path));
  const std::string id = AnimationId(stem);
  const std::string document = LottieDocument(movie, options, stem, progress);
  const std::string manifest = Manifest(id, options.loop);
  const std::array<ZipEntry, 2> entries = {ZipEntry{"manifest.json", manifest},
                                           ZipEntry{"animations/" + id + ".json", document}};
  io::ReplaceFile(path, ZipArchive(entries));
}

}  // namespace vq::exports::lottie
