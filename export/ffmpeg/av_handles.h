#pragma once
// FFmpeg's objects owned by unique pointers, each freed by FFmpeg's own function.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace exports {

struct AvFree {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
  // A container closes its file before it goes.
  void operator()(AVFormatContext* container) const {
    if (!(container->oformat->flags & AVFMT_NOFILE)) avio_closep(&container->pb);
    avformat_free_context(container);
  }
};

template <typename T>
using AvHandle = std::unique_ptr<T, AvFree>;

}  // namespace exports
