#include "export/raster/ffmpeg/video_output.h"

#include "export/raster/ffmpeg/av_check.h"

#include <sys/mman.h>

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/opt.h>
}

#include <cstddef>
#include <new>
#include <stdexcept>

namespace vq::exports {
namespace {

// An FFmpeg option dictionary that frees itself.
class Dictionary {
 public:
  explicit Dictionary(const AvOptions& options) {
    for (const auto& [key, value] : options) av_dict_set(&entries_, key.c_str(), value.c_str(), 0);
  }
  ~Dictionary() { av_dict_free(&entries_); }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  AVDictionary** get() { return &entries_; }

  // An option nobody took is a mistake in our settings, not the user's.
  void CheckAllTaken(const std::string& taker) const {
    if (const AVDictionaryEntry* left = av_dict_get(entries_, "", nullptr, AV_DICT_IGNORE_SUFFIX)) {
      throw std::logic_error(taker + " has no option \"" + left->key + "\"");
    }
  }

 private:
  AVDictionary* entries_ = nullptr;
};

// An encoder that cannot allocate its buffers often gives a vaguer reason (x264 "an external
// library", libvpx "invalid argument"). Where two of the movie's pictures cannot be had
// either, memory is what ran out.
bool MemoryRanOut(const VideoSettings& settings) {
  const std::size_t twoPictures = std::size_t{8} * static_cast<std::size_t>(settings.width) *
                                  static_cast<std::size_t>(settings.height);
  void* block =
      mmap(nullptr, twoPictures, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return true;
  munmap(block, twoPictures);
  return false;
}

template <typename T>
T* Made(T* made) {
  if (!made) throw std::bad_alloc();
  return made;
}

}  // namespace

VideoOutput::VideoOutput(const VideoSettings& settings, const std::string& path)
    : frameDuration_(settings.frameDuration), packet_(Made(av_packet_alloc())) {
  QuietFfmpegLog();
  const AVCodec* codec = avcodec_find_encoder_by_name(settings.encoder.c_str());
  if (!codec) throw std::runtime_error("this FFmpeg has no " + settings.encoder + " encoder");
  encoder_.reset(Made(avcodec_alloc_context3(codec)));
  encoder_->width = settings.width;
  encoder_->height = settings.height;
  encoder_->pix_fmt = settings.pixelFormat;
  encoder_->time_base = settings.timeBase;
  encoder_->framerate = settings.frameRate;
  encoder_->sample_aspect_ratio = AVRational{1, 1};

  AVFormatContext* container = nullptr;
  AvCheck(
      avformat_alloc_output_context2(&container, nullptr, settings.container.c_str(), path.c_str()),
      "cannot make the container");
  container_.reset(container);
  if (container_->oformat->flags & AVFMT_GLOBALHEADER) {
    encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  Dictionary encoderOptions(settings.encoderOptions);
  const int opened = avcodec_open2(encoder_.get(), codec, encoderOptions.get());
  if (opened < 0 && MemoryRanOut(settings)) throw std::bad_alloc();
  AvCheck(opened, "the encoder refused the movie");
  encoderOptions.CheckAllTaken(settings.encoder);

  stream_ = avformat_new_stream(container_.get(), nullptr);
  if (!stream_) throw std::bad_alloc();
  stream_->time_base = settings.timeBase;
  stream_->avg_frame_rate = settings.frameRate;
  AvCheck(avcodec_parameters_from_context(stream_->codecpar, encoder_.get()), "stream parameters");

  AvWriteCheck(avio_open(&container_->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot open the file");
  Dictionary containerOptions(settings.containerOptions);
  AvWriteCheck(avformat_write_header(container_.get(), containerOptions.get()),
               "cannot write the file's header");
  trailerDue_ = true;
  containerOptions.CheckAllTaken(settings.container);
}

// Some muxers let go of what they hold only in their trailer (GIF's keeps the frame before
// the last, to give it its delay once the next one comes). The file is thrown away, so what
// the trailer writes, or whether it fails, is of no matter.
VideoOutput::~VideoOutput() {
  if (trailerDue_) av_write_trailer(container_.get());
}

void VideoOutput::Write(const AVFrame& frame) {
  AvCheck(avcodec_send_frame(encoder_.get(), &frame), "cannot encode a frame");
  Drain();
}

void VideoOutput::SetContainerOption(const std::string& key, const std::string& value) {
  if (av_opt_set(container_->priv_data, key.c_str(), value.c_str(), 0) < 0) {
    throw std::logic_error(container_->oformat->name + std::string(" refused ") + key + "=" +
                           value);
  }
}

void VideoOutput::Finish() {
  AvCheck(avcodec_send_frame(encoder_.get(), nullptr), "cannot finish encoding");
  Drain();
  trailerDue_ = false;  // a trailer that failed is not written again
  AvWriteCheck(av_write_trailer(container_.get()), "cannot finish the file");
  AvWriteCheck(avio_closep(&container_->pb), "cannot close the file");
}

void VideoOutput::Drain() {
  for (;;) {
    const int received = avcodec_receive_packet(encoder_.get(), packet_.get());
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    AvCheck(received, "cannot encode a frame");
    // Every packet lasts one frame, the last one too, so the container keeps it whole.
    packet_->duration = frameDuration_;
    av_packet_rescale_ts(packet_.get(), encoder_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    AvWriteCheck(av_interleaved_write_frame(container_.get(), packet_.get()),
                 "cannot write a frame");
  }
}

}  // namespace vq::exports
