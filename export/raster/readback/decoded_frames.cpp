/*
 * Decodes an exported file again into premultiplied RGBA pictures, timed as a player shows them.
 * DecodedFrames::ShownAt drives two decoders through DecodeNext and ShownPicture. Each decoder
 * keeps a shown frame and an upcoming one, and DecodeNext rotates them. WebpFrames copies
 * libwebp's composited canvas out on every frame. FfmpegFrames demuxes and decodes with FFmpeg and
 * converts only the frames whose pictures are asked for. DecodeFrames chooses between them from
 * the file's RIFF/WEBP header, and CutOut gives both the same cropped layout.
 */
#include "export/raster/readback/decoded_frames.h"

#include "base/c_handle.h"
#include "export/raster/ffmpeg/av_check.h"
#include "export/raster/ffmpeg/av_handles.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <webp/demux.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vq::exports {
namespace {

[[noreturn]] void Unreadable(const std::string& why) {
  throw std::runtime_error("the exported file cannot be read back: " + why);
}

void CheckSize(int width, int height, int wantedWidth, int wantedHeight) {
  // Larger pictures pass and are cut down later; a video padded to even sides is one pixel wider
  // or higher than asked.
  if (width < wantedWidth || height < wantedHeight) Unreadable("its pictures are too small");
}

// The top-left width x height of rows `stride` bytes apart, premultiplied where `straight`.
void CutOut(const uint8_t* rows, int stride, int width, int height, bool straight,
            std::vector<uint8_t>& out) {
  // The output rows are packed width × 4 bytes apart, while the source's stride may be wider.
  out.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rows + static_cast<std::ptrdiff_t>(y) * stride;
    uint8_t* to = out.data() + static_cast<std::size_t>(y) * width * 4;
    std::copy(from, from + static_cast<std::ptrdiff_t>(width) * 4, to);
    if (!straight) continue;
    for (int x = 0; x < width; ++x) {
      uint8_t* p = to + static_cast<std::ptrdiff_t>(x) * 4;
      // This premultiplies with rounding: a channel of 200 under alpha 128 gives (25600 + 127) /
      // 255 = 100.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * p[3] + 127) / 255);
    }
  }
}

// libwebp's animation decoder, frames composited as a viewer shows them.
class WebpFrames : public DecodedFrames {
 public:
  WebpFrames(const std::string& path, int width, int height) : width_(width), height_(height) {
    std::ifstream in(path, std::ios::binary);
    // The bytes stay a member because libwebp's animation decoder reads from this buffer for as
    // long as it lives.
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    // A file that failed to open leaves failbit set without eofbit, and it is refused here.
    if (!in.good() && !in.eof()) Unreadable("it cannot be opened");
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) Unreadable("libwebp does not match its headers");
    // The output is already premultiplied, which is why CutOut is told straight = false below.
    options.color_mode = MODE_rgbA;  // premultiplied
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()};
    decoder_.reset(WebPAnimDecoderNew(&data, &options));
    if (!decoder_) Unreadable("it is no WebP animation");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder_.get(), &info)) Unreadable("it is no WebP animation");
    CheckSize(static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), width,
              height);
    // libwebp's canvas rows are canvas_width pixels apart, which may be more than width_.
    canvasWidth_ = static_cast<int>(info.canvas_width);
  }

  bool HasAlpha() const override { return true; }

 protected:
  // The canvas is libwebp's until the next frame: each frame is copied out of it.
  std::optional<double> DecodeNext() override {
    // The frame decoded last becomes the shown one, and the old shown buffer is reused for the
    // next decode.
    std::swap(shown_, upcoming_);
    if (!WebPAnimDecoderHasMoreFrames(decoder_.get())) return std::nullopt;
    uint8_t* pixels = nullptr;
    int end = 0;  // milliseconds at which the frame ends
    if (!WebPAnimDecoderGetNext(decoder_.get(), &pixels, &end)) Unreadable("a frame is broken");
    CutOut(pixels, canvasWidth_ * 4, width_, height_, false, upcoming_);
    // WebP gives each frame's end, so a frame starts at the previous one's end: frames ending at
    // 40 and 80 ms start at 0 and 0.04 s.
    const double start = lastEnd_ / 1000.0;
    lastEnd_ = end;
    return start;
  }

  void ShownPicture(std::vector<uint8_t>& pixels) override { pixels = shown_; }

 private:
  int width_, height_, canvasWidth_ = 0;
  int lastEnd_ = 0;
  std::vector<char> bytes_;
  std::vector<uint8_t> shown_, upcoming_;
  CHandle<WebPAnimDecoder, WebPAnimDecoderDelete> decoder_;
};

void CloseInput(AVFormatContext* input) { avformat_close_input(&input); }

// Any file FFmpeg reads: GIF, APNG, MP4, WebM.
class FfmpegFrames : public DecodedFrames {
 public:
  FfmpegFrames(const std::string& path, int width, int height)
      : width_(width),
        height_(height),
        packet_(av_packet_alloc()),
        shown_(av_frame_alloc()),
        upcoming_(av_frame_alloc()) {
    if (!packet_ || !shown_ || !upcoming_) throw std::bad_alloc();
    QuietFfmpegLog();
    AVFormatContext* input = nullptr;
    AvCheck(avformat_open_input(&input, path.c_str(), nullptr, nullptr), "cannot open the file");
    input_.reset(input);
    AvCheck(avformat_find_stream_info(input_.get(), nullptr), "cannot read the file");
    // av_find_best_stream returns a negative error when there is no video stream, and AvCheck
    // turns that into a throw.
    stream_ = av_find_best_stream(input_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AvCheck(stream_, "the file has no pictures");
    const AVCodecParameters* parameters = input_->streams[stream_]->codecpar;
    // FFmpeg's own VP9 decoder leaves the alpha out; libvpx's keeps it.
    const AVCodec* codec = parameters->codec_id == AV_CODEC_ID_VP9
                               ? avcodec_find_decoder_by_name("libvpx-vp9")
                               : nullptr;
    // FFmpeg's own decoder is used for every codec but VP9, and for VP9 too when libvpx-vp9 is not
    // built in.
    if (codec == nullptr) codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) Unreadable("this FFmpeg has no decoder for it");
    decoder_.reset(avcodec_alloc_context3(codec));
    if (!decoder_) throw std::bad_alloc();
    AvCheck(avcodec_parameters_to_context(decoder_.get(), parameters), "stream parameters");
    AvCheck(avcodec_open2(decoder_.get(), codec, nullptr), "cannot open the decoder");
    CheckSize(decoder_->width, decoder_->height, width, height);
  }

  bool HasAlpha() const override { return alpha_; }

 protected:
  std::optional<double> DecodeNext() override {
    // The shown frame is unreferenced before the move, because av_frame_move_ref needs an empty
    // destination.
    av_frame_unref(shown_.get());
    av_frame_move_ref(shown_.get(), upcoming_.get());
    if (!Receive()) return std::nullopt;
    const AVRational timeBase = input_->streams[stream_]->time_base;
    const int64_t pts = upcoming_->best_effort_timestamp;
    // Times count from the first frame's timestamp, so the first frame always starts at 0.
    if (firstPts_ == AV_NOPTS_VALUE) firstPts_ = pts;
    // A GIF's palette holds its transparent entry. VP9 tells its alpha only in the frames.
    const AVPixFmtDescriptor* format =
        av_pix_fmt_desc_get(static_cast<AVPixelFormat>(upcoming_->format));
    // alpha_ follows the format of the latest decoded frame. Palette formats count as alpha, as a
    // GIF's palette carries the transparent entry.
    alpha_ = format != nullptr && (format->flags & (AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL));
    // For example, pts 300 with a first pts of 100 and a time base of 1/1000 gives 0.2 s.
    return static_cast<double>(pts - firstPts_) * av_q2d(timeBase);
  }

  void ShownPicture(std::vector<uint8_t>& pixels) override {
    const AVFrame& shown = *shown_;
    // The cached context is reused while the frame's size and format stay the same. It is released
    // into the call because sws_getCachedContext may free it and return a new one. Nothing is
    // scaled, so SWS_POINT only converts the pixel format.
    scaler_.reset(sws_getCachedContext(
        scaler_.release(), shown.width, shown.height, static_cast<AVPixelFormat>(shown.format),
        shown.width, shown.height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!scaler_) throw std::bad_alloc();
    rgba_.resize(static_cast<std::size_t>(shown.width) * shown.height * 4);
    uint8_t* const planes[4] = {rgba_.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {shown.width * 4, 0, 0, 0};
    sws_scale(scaler_.get(), shown.data, shown.linesize, 0, shown.height, planes, strides);
    // swscale's RGBA is straight alpha, so it is premultiplied here to match the WebP path.
    CutOut(rgba_.data(), shown.width * 4, width_, height_, true, pixels);
  }

 private:
  // The next decoded frame into upcoming_, feeding packets as the decoder asks.
  bool Receive() {
    // EAGAIN means the decoder wants another packet. At the end of the file, a null packet drains
    // the decoder until it reports AVERROR_EOF.
    for (;;) {
      const int received = avcodec_receive_frame(decoder_.get(), upcoming_.get());
      if (received == AVERROR_EOF) return false;
      if (received != AVERROR(EAGAIN)) {
        AvCheck(received, "cannot decode a frame");
        return true;
      }
      const int read = av_read_frame(input_.get(), packet_.get());
      if (read == AVERROR_EOF) {
        AvCheck(avcodec_send_packet(decoder_.get(), nullptr), "cannot finish decoding");
        continue;
      }
      AvCheck(read, "cannot read a frame");
      // Packets of other streams, such as audio, are dropped unread.
      if (packet_->stream_index == stream_) {
        const int sent = avcodec_send_packet(decoder_.get(), packet_.get());
        av_packet_unref(packet_.get());
        AvCheck(sent, "cannot decode a frame");
      } else {
        av_packet_unref(packet_.get());
      }
    }
  }

  int width_, height_;
  CHandle<AVFormatContext, CloseInput> input_;
  int stream_ = -1;
  CodecHandle decoder_;
  PacketHandle packet_;
  FrameHandle shown_, upcoming_;  // decoded frames, kept as the decoder made them
  ScalerHandle scaler_;
  int64_t firstPts_ = AV_NOPTS_VALUE;
  bool alpha_ = false;
  std::vector<uint8_t> rgba_;
};

bool IsWebp(const std::string& path) {
  // Zeroed so that a short or unopenable file fails both comparisons and goes to FFmpeg.
  char head[12] = {};
  std::ifstream(path, std::ios::binary).read(head, sizeof head);
  return std::equal(head, head + 4, "RIFF") && std::equal(head + 8, head + 12, "WEBP");
}

}  // namespace

const std::vector<uint8_t>& DecodedFrames::ShownAt(double seconds) {
  if (!started_) {
    started_ = true;
    // The first DecodeNext decodes frame 0 as upcoming. The second makes frame 0 the shown one and
    // keeps frame 1's start. With a single frame, upcoming_ is empty and frame 0 shows at every
    // time.
    if (!DecodeNext()) Unreadable("it has no frames");
    upcoming_ = DecodeNext();
  }
  // With frames starting at 0, 0.1 and 0.2 s, a call at 0.15 s decodes once and shows the frame
  // from 0.1 s. The picture is remade only when the shown frame changed, so repeated calls reuse
  // pixels_.
  while (upcoming_ && *upcoming_ <= seconds) {
    upcoming_ = DecodeNext();
    pictureMade_ = false;
  }
  if (!pictureMade_) {
    ShownPicture(pixels_);
    pictureMade_ = true;
  }
  return pixels_;
}

std::unique_ptr<DecodedFrames> DecodeFrames(const std::string& path, int width, int height) {
  if (IsWebp(path)) return std::make_unique<WebpFrames>(path, width, height);
  return std::make_unique<FfmpegFrames>(path, width, height);
}

}  // namespace vq::exports
