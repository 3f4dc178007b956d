#pragma once
// FFmpeg's objects owned by handles, each freed by FFmpeg's own function.

#include "base/c_handle.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace vq::exports {

/// Closes a container's file, where it has one, and frees the container.
inline void CloseContainer(AVFormatContext* container) {
  if (!(container->oformat->flags & AVFMT_NOFILE)) avio_closep(&container->pb);
  avformat_free_context(container);
}

using CodecHandle = vq::CHandle<AVCodecContext, avcodec_free_context>;
using PacketHandle = vq::CHandle<AVPacket, av_packet_free>;
using FrameHandle = vq::CHandle<AVFrame, av_frame_free>;
using FilterGraphHandle = vq::CHandle<AVFilterGraph, avfilter_graph_free>;
using ScalerHandle = vq::CHandle<SwsContext, sws_freeContext>;
using ContainerHandle = vq::CHandle<AVFormatContext, CloseContainer>;

}  // namespace vq::exports
