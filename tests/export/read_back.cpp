/*
 * Reads exported files back for the tests, either by running ffprobe and ffmpeg through a shell
 * pipe or with libwebp's animation decoder. The result is a Decoded holding whole RGBA frames,
 * plus each frame's end time in milliseconds when the format stores timing. ShownFrame maps a
 * movie frame to the decoded frame on screen when it ends. Psnr and Ssim score a decoded frame
 * against the renderer's premultiplied pixels, first turning the decoded straight alpha into
 * premultiplied values.
 */
#include "read_back.h"

#include "base/c_handle.h"
#include "tests/support/files.h"

#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace vq::exports {
namespace {

// A command's standard output; throws when it fails.
std::string Run(const std::string& command) {
  // The handle closes the pipe with pclose if anything below throws.
  vq::CHandle<FILE, pclose> pipe(popen(command.c_str(), "r"));
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, got);
  // The handle is released first so the pipe is closed only once. A nonzero exit status, such as
  // ffmpeg rejecting the file, becomes an exception.
  if (pclose(pipe.release()) != 0) throw std::runtime_error("failed: " + command);
  return output;
}

// Alpha counts only where the picture has some: an opaque one would gain from a channel that
// cannot differ.
int ChannelsCompared(const std::vector<uint8_t>& premultiplied) {
  // Stops at the first pixel that is not fully opaque.
  for (std::size_t i = 3; i < premultiplied.size(); i += 4) {
    if (premultiplied[i] != 255) return 4;
  }
  return 3;
}

// A decoded straight channel as the premultiplied value it stands for.
double Premultiplied(const uint8_t* straight, int channel) {
  // For example, straight red 200 at alpha 128 stands for 200 x 128 / 255, about 100.4.
  return channel == 3 ? straight[3] : straight[channel] * straight[3] / 255.0;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// ffprobe's key=value lines as one string per key.
std::string Value(const std::string& lines, const std::string& key) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    // The first line starting with "key=" wins.
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  throw std::runtime_error("ffprobe told no " + key + " in:\n" + lines);
}

}  // namespace

ProbedStream Probe(const std::string& path) {
  const std::string lines =
      Run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
          "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames -of "
          "default=noprint_wrappers=1 " +
          Quoted(path));
  return {Value(lines, "codec_name"),       Value(lines, "pix_fmt"),
          std::stoi(Value(lines, "width")), std::stoi(Value(lines, "height")),
          Value(lines, "r_frame_rate"),     std::stoi(Value(lines, "nb_read_frames"))};
}

std::vector<std::string> ProbeFields(const std::string& path, const std::string& fields) {
  const std::string lines =
      Run("ffprobe -v error -select_streams v:0 -show_entries stream=" + fields +
          " -of default=noprint_wrappers=1 " + Quoted(path));
  std::vector<std::string> values;
  std::istringstream names(fields);
  // The field names are split on commas, so the values come back in the order asked. A field
  // ffprobe does not print makes Value throw.
  for (std::string name; std::getline(names, name, ',');) values.push_back(Value(lines, name));
  return values;
}

ProbedTiming ProbeTiming(const std::string& path) {
  ProbedTiming timing;
  timing.timeBase = Value(Run("ffprobe -v error -select_streams v:0 -show_entries "
                              "stream=time_base -of default=noprint_wrappers=1 " +
                              Quoted(path)),
                          "time_base");
  // With csv=p=0 each packet's duration is printed on its own line, in units of the stream's time
  // base. Blank lines are skipped.
  std::istringstream in(
      Run("ffprobe -v error -select_streams v:0 -show_entries "
          "packet=duration -of csv=p=0 " +
          Quoted(path)));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) timing.durations.push_back(std::stoll(line));
  }
  return timing;
}

namespace {

// The frames as rawvideo; `output` are ffmpeg's options for it.
Decoded DecodeFrames(const std::string& path, const std::string& decoder,
                     const std::string& output) {
  const ProbedStream stream = Probe(path);
  // The last field, which DecodeWebp fills with the file's loop count, is -1 here. The timestamps
  // stay empty.
  Decoded decoded{stream.width, stream.height, {}, {}, -1};
  const std::string bytes =
      Run("ffmpeg -v error " + (decoder.empty() ? "" : "-c:v " + decoder + " ") + "-i " +
          Quoted(path) + " " + output +
          " -sws_flags bicubic+accurate_rnd+full_chroma_int -f rawvideo -pix_fmt rgba -");
  // The output is split into frames of width x height x 4 bytes. A trailing partial frame is
  // dropped by the loop's bound.
  const std::size_t frameBytes = static_cast<std::size_t>(stream.width) * stream.height * 4;
  for (std::size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
    decoded.frames.emplace_back(bytes.begin() + at, bytes.begin() + at + frameBytes);
  }
  return decoded;
}

}  // namespace

Decoded DecodeWithFfmpeg(const std::string& path, const std::string& decoder) {
  return DecodeFrames(path, decoder, "");
}

Decoded DecodeGif(const std::string& path) {
  // Without passthrough ffmpeg repeats frames to a constant rate of its own guess.
  Decoded decoded = DecodeFrames(path, "", "-fps_mode passthrough");
  int end = 0;
  // The durations multiplied by 10 add up to each frame's end time; delays of 4 and 6 give 40 and
  // 100.
  for (const int64_t delay : ProbeTiming(path).durations) {
    end += static_cast<int>(delay) * 10;
    decoded.timestamps.push_back(end);
  }
  // Timestamps that did not line up one to one with frames would make ShownFrame pick the wrong
  // picture.
  if (decoded.timestamps.size() != decoded.frames.size()) {
    throw std::runtime_error("ffmpeg decoded another number of frames than " + path + " holds");
  }
  return decoded;
}

Decoded DecodeWebp(const std::string& path) {
  const std::vector<uint8_t> file = test::ReadBytes(path);
  const WebPData data{file.data(), file.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  // MODE_RGBA asks libwebp for straight, not premultiplied, alpha, as ffmpeg's rgba output gives.
  options.color_mode = MODE_RGBA;
  const vq::CHandle<WebPAnimDecoder, WebPAnimDecoderDelete> decoder(
      WebPAnimDecoderNew(&data, &options));
  if (!decoder) throw std::runtime_error("libwebp cannot read " + path);
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder.get(), &info);
  Decoded decoded{static_cast<int>(info.canvas_width),
                  static_cast<int>(info.canvas_height),
                  {},
                  {},
                  static_cast<int>(info.loop_count)};
  while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) {
      throw std::runtime_error("libwebp cannot decode a frame of " + path);
    }
    // The decoder owns the returned buffer, so each frame's pixels are copied before the next
    // call.
    decoded.frames.emplace_back(pixels, pixels + info.canvas_width * info.canvas_height * 4);
    // The timestamp is the frame's end time in milliseconds, the same measure ShownFrame searches
    // for.
    decoded.timestamps.push_back(timestamp);
  }
  return decoded;
}

std::size_t ShownFrame(const Decoded& decoded, std::size_t frame, uint16_t frameRate8_8) {
  // Without timestamps, decoded frames are taken to match movie frames one to one.
  if (decoded.timestamps.empty()) return frame;
  // For example, at 25 frames a second (rate 6400), frame 0 ends at 1000 x 256 / 6400 = 40 ms.
  // lower_bound finds the first decoded frame ending at or after 40. A result past the last frame
  // equals the frame count, which callers assert against.
  const auto end = static_cast<int>((frame + 1) * 1000 * 256 / frameRate8_8);
  return static_cast<std::size_t>(
      std::lower_bound(decoded.timestamps.begin(), decoded.timestamps.end(), end) -
      decoded.timestamps.begin());
}

double Psnr(const std::vector<uint8_t>& premultiplied, int width, int height,
            const std::vector<uint8_t>& decoded, int decodedWidth) {
  const int channels = ChannelsCompared(premultiplied);
  double squares = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* want = &premultiplied[(static_cast<std::size_t>(y) * width + x) * 4];
      // The decoded frame's rows are decodedWidth pixels wide, so only its top-left width x height
      // region is compared.
      const uint8_t* got = &decoded[(static_cast<std::size_t>(y) * decodedWidth + x) * 4];
      for (int c = 0; c < channels; ++c) {
        const double value = Premultiplied(got, c);
        squares += (value - want[c]) * (value - want[c]);
      }
    }
  }
  const double meanSquare = squares / (static_cast<double>(channels) * width * height);
  // Identical pictures score 99 instead of an infinite ratio. A mean square of 1 gives about 48.1
  // dB.
  return meanSquare == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / meanSquare);
}

double Ssim(const std::vector<uint8_t>& premultiplied, int width, int height,
            const std::vector<uint8_t>& decoded, int decodedWidth) {
  // Overlapping 8 x 8 windows are taken every 4 pixels.
  constexpr int kWindow = 8;
  constexpr int kStep = 4;
  constexpr double kLuminance = (0.01 * 255) * (0.01 * 255);
  constexpr double kContrast = (0.03 * 255) * (0.03 * 255);
  const int channels = ChannelsCompared(premultiplied);
  double sum = 0;
  std::size_t windows = 0;
  for (int top = 0; top + kWindow <= height; top += kStep) {
    for (int left = 0; left + kWindow <= width; left += kStep) {
      // Each channel of each window is scored and counted separately, so the result is the mean
      // over all channel windows.
      for (int c = 0; c < channels; ++c) {
        double a = 0, b = 0, aa = 0, bb = 0, ab = 0;
        for (int y = top; y < top + kWindow; ++y) {
          for (int x = left; x < left + kWindow; ++x) {
            const double want = premultiplied[(static_cast<std::size_t>(y) * width + x) * 4 + c];
            const double got =
                Premultiplied(&decoded[(static_cast<std::size_t>(y) * decodedWidth + x) * 4], c);
            a += want;
            b += got;
            aa += want * want;
            bb += got * got;
            ab += want * got;
          }
        }
        constexpr double n = kWindow * kWindow;
        const double meanA = a / n, meanB = b / n;
        const double varianceA = aa / n - meanA * meanA, varianceB = bb / n - meanB * meanB;
        const double covariance = ab / n - meanA * meanB;
        sum += (2 * meanA * meanB + kLuminance) * (2 * covariance + kContrast) /
               ((meanA * meanA + meanB * meanB + kLuminance) * (varianceA + varianceB + kContrast));
        ++windows;
      }
    }
  }
  // A picture smaller than one window has no windows and counts as a perfect match.
  return windows == 0 ? 1 : sum / static_cast<double>(windows);
}

}  // namespace vq::exports
