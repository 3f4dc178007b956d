#pragma once
// One video stream encoded by one of FFmpeg's encoders into one of its container formats.

#include "export/raster/ffmpeg/av_handles.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::exports {

using AvOptions = std::vector<std::pair<std::string, std::string>>;

struct VideoSettings {
  std::string container;  // FFmpeg's muxer: "mp4", "webm", "apng", "gif"
  std::string encoder;    // FFmpeg's encoder: "libx264", "libvpx-vp9", "apng", "gif"
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  int width = 0;
  int height = 0;
  AVRational timeBase{1, 25};   // the unit of the frames' timestamps
  int64_t frameDuration = 1;    // in timeBase units, given to every packet
  AVRational frameRate{25, 1};  // told to the encoder and the container
  AvOptions encoderOptions;
  AvOptions containerOptions;
};

class VideoOutput {
 public:
  /// Opens the encoder and writes the container's header into the file at path.
  VideoOutput(const VideoSettings& settings, const std::string& path);

  /// A movie given up before Finish (cancelled, or a write failed) still gets its trailer.
  ~VideoOutput();
  VideoOutput(const VideoOutput&) = delete;
  VideoOutput& operator=(const VideoOutput&) = delete;

  /// Encodes a frame of the settings' size and pixel format, with its pts set.
  void Write(const AVFrame& frame);

  /// Sets one of the container's own options after its header, for a muxer that reads it
  /// only when the movie ends (GIF's final_delay).
  void SetContainerOption(const std::string& key, const std::string& value);

  /// Drains the encoder, writes the container's trailer and closes the file.
  void Finish();

 private:
  void Drain();

  int64_t frameDuration_;
  CodecHandle encoder_;
  ContainerHandle container_;
  AVStream* stream_ = nullptr;  // owned by the container
  PacketHandle packet_;
  bool trailerDue_ = false;  // the header is written and the trailer not yet
};

}  // namespace vq::exports
