#pragma once
// An FFmpeg filter graph written in FFmpeg's own filter language, fed frame by frame.

#include "export/raster/ffmpeg/av_handles.h"

#include <string>

namespace vq::exports {

class FilterGraph {
 public:
  /// A complete graph: its sources are "buffer" filters named "buffer@NAME", its one sink a
  /// "buffersink" named "buffersink@out", as in "buffer@in=...,palettegen,buffersink@out".
  explicit FilterGraph(const std::string& description);

  /// Gives a frame to the source buffer@name and filters it at once, so that the graph holds
  /// no queue of frames; nullptr ends that source's stream.
  void Push(const std::string& name, const AVFrame* frame);

  /// The next frame the sink has into `frame`, or false when it has none yet (or no more).
  bool Pull(AVFrame& frame);

 private:
  AVFilterContext* Filter(const std::string& name) const;

  FilterGraphHandle graph_;
  AVFilterContext* sink_ = nullptr;  // owned by the graph
};

}  // namespace vq::exports
