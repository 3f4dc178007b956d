#pragma once
// Exported files read back by decoders that are not ours: FFmpeg's command-line tools and
// libwebp's animation decoder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::exports {

/// What ffprobe says of a file's first video stream, every frame counted by decoding.
struct ProbedStream {
  std::string codec;
  std::string pixelFormat;
  int width = 0;
  int height = 0;
  std::string frameRate;  // as a fraction: "25/1"
  int frames = 0;
};
ProbedStream Probe(const std::string& path);

/// What ffprobe tells of the first video stream's named fields ("profile,color_space"), in
/// the order named.
std::vector<std::string> ProbeFields(const std::string& path, const std::string& fields);

/// The packets' durations in the stream's time base, and that time base ("1/100").
struct ProbedTiming {
  std::string timeBase;
  std::vector<int64_t> durations;
};
ProbedTiming ProbeTiming(const std::string& path);

/// Decoded pictures: straight RGBA, as decoders give them.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<int> timestamps;  // milliseconds, where the decoder tells them (WebP)
  int loopCount = -1;           // where the decoder tells it (WebP): 0 for ever
};

/// Every frame through FFmpeg, decoder chosen by FFmpeg unless given (VP9 with alpha needs
/// "libvpx-vp9": FFmpeg's own VP9 decoder leaves the alpha out).
Decoded DecodeWithFfmpeg(const std::string& path, const std::string& decoder = "");

/// Every frame of a GIF through FFmpeg as the file stores it (a frame shown for several
/// frames' time comes once), with the time each one ends in `timestamps`.
Decoded DecodeGif(const std::string& path);

/// Every frame through libwebp's animation decoder, composited as a viewer shows it.
Decoded DecodeWebp(const std::string& path);

/// The decoded frame that shows a movie's frame (from 0) at `frameRate8_8` frames per second:
/// that frame, or in WebP, which merges a run of equal frames into one longer frame, the first
/// one to end no earlier than it; likewise in a GIF read by DecodeGif.
std::size_t ShownFrame(const Decoded& decoded, std::size_t frame, uint16_t frameRate8_8);

/// PSNR in dB between a premultiplied picture and the top-left width x height of a decoded
/// straight one, over the colour channels, and alpha too where the picture has any; 99 for
/// identical pictures.
double Psnr(const std::vector<uint8_t>& premultiplied, int width, int height,
            const std::vector<uint8_t>& decoded, int decodedWidth);

/// The mean structural similarity (SSIM) of the same two pictures as Psnr, over 8 x 8 windows
/// a 4 pixel step apart, averaged over the channels Psnr counts: 1 for identical pictures.
double Ssim(const std::vector<uint8_t>& premultiplied, int width, int height,
            const std::vector<uint8_t>& decoded, int decodedWidth);

}  // namespace vq::exports
