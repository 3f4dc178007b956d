/*
 * Reads a written movie back with external tools and lists where it breaks a preset's limits.
 * Video formats go through ffprobe's JSON, plus an ffmpeg decode of the first frame to RGBA for
 * the top-left pixel's alpha. Telegram stickers are gunzipped and read as Lottie JSON. Both
 * readers fill a Read, where -1 or "" means not found, so missing data shows up as a breach.
 * LimitBreaches compares that with the preset and with the codec expected for its extension,
 * returning one line per breach and "" when all limits hold.
 */
#include "tests/app/presets/published_limits.h"

#include "base/c_handle.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace vq::presets {
namespace {

namespace fs = std::filesystem;

// The 1/1000 s that a container's timestamps round to.
constexpr double kTimeSlack = 0.0015;

// Runs the command through the shell and returns its standard output. A failed popen leaves the
// text empty, and the exit status is not read, so a failing tool shows up as output that does not
// parse.
std::string Output(const std::string& command) {
  const vq::CHandle<FILE, pclose> pipe(popen(command.c_str(), "r"));
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
    text.append(buffer, got);
  }
  return text;
}

// Single quotes keep spaces in the path from splitting the shell command.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Returns -1 when the key is absent. ffprobe reports some numbers, such as nb_read_frames and
// duration, as strings, so those are converted from text.
double Number(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject() || !object.HasMember(key)) return -1;
  const rapidjson::Value& value = object[key];
  if (value.IsNumber()) return value.GetDouble();
  if (value.IsString()) return std::stod(value.GetString());
  return -1;
}

std::string String(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject() || !object.HasMember(key) || !object[key].IsString()) return {};
  return object[key].GetString();
}

// "30/1" as 30.
double Rate(const std::string& fraction) {
  // "30/1" gives 30. A zero denominator, as in "0/0", gives -1 rather than dividing.
  double numerator = 0, denominator = 0;
  if (std::sscanf(fraction.c_str(), "%lf/%lf", &numerator, &denominator) != 2) return -1;
  return denominator > 0 ? numerator / denominator : -1;
}

// What a file holds, as its platform reads it.
struct Read {
  std::string codec, pixelFormat, profile;
  bool alphaTagged = false;  // WebM's alpha_mode
  int audioStreams = 0;
  // -1 marks a value that was not read; LimitBreaches then flags frames below 1 and lengths of 0
  // or less.
  double width = -1, height = -1, frames = -1, seconds = -1, rate = -1;
  // Stays -1 when no pixel was decoded, which counts as a breach for a transparent movie.
  int topLeftAlpha = -1;
};

Read ReadWithFfprobe(const fs::path& file) {
  Read read;
  rapidjson::Document probe;
  // -count_frames decodes the stream so nb_read_frames is filled, and the packet durations serve
  // APNG's length below.
  probe.Parse(
      Output(
          "ffprobe -v error -count_frames -show_entries "
          "stream=codec_type,codec_name,profile,pix_fmt,width,height,nb_read_frames,"
          "avg_frame_rate:stream_tags=alpha_mode:format=duration:packet=duration_time -of json " +
          Quoted(file))
          .c_str());
  // Unparsable output leaves every field at "not found".
  if (probe.HasParseError() || !probe.HasMember("streams")) return read;
  for (const rapidjson::Value& stream : probe["streams"].GetArray()) {
    const std::string type = String(stream, "codec_type");
    if (type == "audio") ++read.audioStreams;
    // Audio streams are counted across all streams, but only the first video stream is read.
    if (type != "video" || !read.codec.empty()) continue;
    read.codec = String(stream, "codec_name");
    read.pixelFormat = String(stream, "pix_fmt");
    read.profile = String(stream, "profile");
    read.width = Number(stream, "width");
    read.height = Number(stream, "height");
    read.frames = Number(stream, "nb_read_frames");
    read.rate = Rate(String(stream, "avg_frame_rate"));
    if (stream.HasMember("tags")) read.alphaTagged = String(stream["tags"], "alpha_mode") == "1";
  }
  read.seconds = Number(probe["format"], "duration");
  // APNG states no length of its own: its frames' delays add up to it.
  if (read.seconds < 0 && probe.HasMember("packets")) {
    read.seconds = 0;
    for (const rapidjson::Value& packet : probe["packets"].GetArray()) {
      // Negative or missing packet durations add nothing.
      read.seconds += std::max(0.0, Number(packet, "duration_time"));
    }
  }
  // libvpx decodes WebM's alpha, which FFmpeg's own VP9 decoder leaves out.
  const std::string decoder = read.codec == "vp9" ? "-c:v libvpx-vp9 " : "";
  // Raw RGBA output starts with the top-left pixel, so byte 3 is its alpha, taken as 0 to 255.
  const std::string pixel = Output("ffmpeg -v error " + decoder + "-i " + Quoted(file) +
                                   " -frames:v 1 -f rawvideo -pix_fmt rgba -");
  if (pixel.size() >= 4) read.topLeftAlpha = static_cast<unsigned char>(pixel[3]);
  return read;
}

// A Telegram sticker: gzipped Lottie, whose frame, rate and length are in its JSON.
Read ReadTelegramSticker(const fs::path& file) {
  Read read;
  rapidjson::Document lottie;
  lottie.Parse(Output("gzip -dc " + Quoted(file)).c_str());
  if (lottie.HasParseError() || !lottie.IsObject()) return read;
  read.codec = "lottie";
  read.width = Number(lottie, "w");
  read.height = Number(lottie, "h");
  read.rate = Number(lottie, "fr");
  // Example: ip 0 and op 62 at fr 30 give 62 frames and 62 / 30 ≈ 2.07 s.
  read.frames = Number(lottie, "op") - Number(lottie, "ip");
  read.seconds = read.rate > 0 ? read.frames / read.rate : -1;
  // No layer paints the background: what is not a glyph is transparent.
  read.topLeftAlpha = 0;
  return read;
}

struct Expected {
  std::string codec;
  std::string alphaFormat;  // the pixel format that keeps alpha; "" where the codec tags it
};

Expected ExpectedFor(std::string_view extension) {
  if (extension == ".tgs") return {"lottie", ""};
  if (extension == ".webm") return {"vp9", ""};
  if (extension == ".png") return {"apng", "rgba"};
  if (extension == ".gif") return {"gif", ""};
  // Every other extension is checked as ProRes.
  return {"prores", "yuva444p"};  // 10 bits written, 12 decoded
}

}  // namespace

std::string LimitBreaches(const Preset& preset, const fs::path& file, int32_t movieWidth,
                          int32_t movieHeight, bool transparent) {
  std::ostringstream breaches;
  const auto breach = [&](const std::string& what, auto found) {
    breaches << what << " (found " << found << ")\n";
  };
  // A missing file gives a single line, and nothing else is checked.
  if (!fs::exists(file)) return "no file " + file.string() + "\n";
  const bool sticker = preset.extension == ".tgs";
  const Read read = sticker ? ReadTelegramSticker(file) : ReadWithFfprobe(file);
  const Expected expected = ExpectedFor(preset.extension);
  const auto bytes = fs::file_size(file);
  if (preset.maxBytes && bytes > *preset.maxBytes) {
    breach("more than " + std::to_string(*preset.maxBytes) + " bytes", bytes);
  }
  if (read.codec != expected.codec) breach("codec " + expected.codec, read.codec);
  if (read.audioStreams > 0) breach("no sound", read.audioStreams);
  // A preset side of 0 means the movie's own side is expected.
  const double width = preset.width > 0 ? preset.width : movieWidth;
  const double height = preset.height > 0 ? preset.height : movieHeight;
  if (preset.oneSideFull) {
    // Both sides within the frame and at least one equal to it: 512 x 200 fits 512 x 512, but 400
    // x 300 does not.
    const bool fits = read.width <= width && read.height <= height &&
                      (read.width == width || read.height == height);
    if (!fits)
      breach("one side " + std::to_string(preset.width) + ", the other at most", read.width);
  } else if (read.width != width || read.height != height) {
    breach("a frame of " + std::to_string(width) + " x " + std::to_string(height),
           std::to_string(read.width) + " x " + std::to_string(read.height));
  }
  if (read.frames < 1) breach("frames", read.frames);
  if (preset.mostFrames > 0 && read.frames > preset.mostFrames) {
    breach("at most " + std::to_string(preset.mostFrames) + " frames", read.frames);
  }
  if (read.seconds <= 0) breach("a length", read.seconds);
  // The slack lets a 3 s limit accept 3.001 s written as whole milliseconds.
  if (preset.longestSeconds > 0 && read.seconds > preset.longestSeconds + kTimeSlack) {
    breach("at most " + std::to_string(preset.longestSeconds) + " s", read.seconds);
  }
  // GIF and APNG store each frame's own delay; their rate is what the video formats state.
  if (preset.highestRate > 0 && (read.rate > preset.highestRate || read.rate < preset.lowestRate)) {
    breach("a rate of " + std::to_string(preset.lowestRate) + " to " +
               std::to_string(preset.highestRate),
           read.rate);
  }
  if (expected.codec == "prores" && transparent && read.profile != "4444") {
    breach("ProRes 4444", read.profile);
  }
  if (transparent) {
    // APNG and ProRes must use a pixel format starting with the alpha one, so bit-depth suffixes
    // pass. VP9 needs WebM's alpha_mode tag, and GIF and Lottie pass this check as they are.
    const bool keepsAlpha = expected.alphaFormat.empty()
                                ? (expected.codec != "vp9" || read.alphaTagged)
                                : read.pixelFormat.starts_with(expected.alphaFormat);
    if (!keepsAlpha) breach("a format with alpha", read.pixelFormat);
    // The top-left pixel must be fully transparent, with alpha exactly 0.
    if (read.topLeftAlpha != 0) breach("a transparent background", read.topLeftAlpha);
  }
  // The tests compare this with "", so any line at all fails them.
  return breaches.str();
}

}  // namespace vq::presets
