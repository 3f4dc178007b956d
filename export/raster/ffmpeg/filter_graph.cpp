#include "export/raster/ffmpeg/filter_graph.h"

#include "export/raster/ffmpeg/av_check.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <new>
#include <stdexcept>

namespace vq::exports {

FilterGraph::FilterGraph(const std::string& description) : graph_(avfilter_graph_alloc()) {
  QuietFfmpegLog();
  if (!graph_) throw std::bad_alloc();
  AVFilterInOut* inputs = nullptr;
  AVFilterInOut* outputs = nullptr;
  const int parsed = avfilter_graph_parse2(graph_.get(), description.c_str(), &inputs, &outputs);
  const bool open = inputs || outputs;
  avfilter_inout_free(&inputs);
  avfilter_inout_free(&outputs);
  AvCheck(parsed, "cannot build the filter graph");
  if (open) throw std::logic_error("the filter graph has unconnected pads: " + description);
  AvCheck(avfilter_graph_config(graph_.get(), nullptr), "cannot set up the filter graph");
  sink_ = Filter("buffersink@out");
}

AVFilterContext* FilterGraph::Filter(const std::string& name) const {
  AVFilterContext* filter = avfilter_graph_get_filter(graph_.get(), name.c_str());
  if (!filter) throw std::logic_error("the filter graph has no filter " + name);
  return filter;
}

void FilterGraph::Push(const std::string& name, const AVFrame* frame) {
  // With KEEP_REF the source takes a reference of its own and leaves the frame as it was.
  // With PUSH the graph filters the frame at once: left to wait for a sink's request, frames
  // would pile up in the source, all of them where a filter gives output only at the end.
  AvCheck(av_buffersrc_add_frame_flags(Filter("buffer@" + name), const_cast<AVFrame*>(frame),
                                       AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_PUSH),
          "cannot filter a frame");
}

bool FilterGraph::Pull(AVFrame& frame) {
  const int received = av_buffersink_get_frame(sink_, &frame);
  if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return false;
  AvCheck(received, "cannot filter a frame");
  return true;
}

}  // namespace vq::exports
