// FFmpeg filter graphs as the encoders feed them: a frame given is filtered at once, so no
// source holds a queue of the movie's frames.
#include "export/raster/ffmpeg/filter_graph.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq::exports {
namespace {

// palettegen keeps only colour counts until its input ends, and no sink asks it for anything
// before then: a frame left waiting for a request would stay in the source to the end.
TEST(FilterGraphTest, LetsGoOfEachFrameBeforeTheNextWhenNothingIsAskedOfItsSink) {
  FilterGraph graph(
      "buffer@in=video_size=8x8:pix_fmt=rgba:time_base=1/100:pixel_aspect=1/1,palettegen,"
      "buffersink@out");
  const FrameHandle frame(av_frame_alloc());
  ASSERT_TRUE(frame);
  frame->format = AV_PIX_FMT_RGBA;
  frame->width = 8;
  frame->height = 8;
  ASSERT_GE(av_frame_get_buffer(frame.get(), 0), 0);
  for (int pts = 0; pts < 3; ++pts) {
    std::fill_n(frame->data[0], frame->linesize[0] * frame->height, static_cast<uint8_t>(pts));
    frame->pts = pts;
    graph.Push("in", frame.get());
    // Ours alone: the graph took its colours and dropped its reference.
    EXPECT_EQ(av_buffer_get_ref_count(frame->buf[0]), 1) << "frame " << pts;
  }
  graph.Push("in", nullptr);
  const FrameHandle palette(av_frame_alloc());
  ASSERT_TRUE(graph.Pull(*palette));
  EXPECT_EQ(palette->width * palette->height, 256);
}

}  // namespace
}  // namespace vq::exports
