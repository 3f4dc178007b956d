#include "export/raster/webp/webp_format.h"

#include "base/c_handle.h"

#include "export/raster/frames/frame_timing.h"
#include "export/raster/quality_levels.h"
#include "export/raster/raster_formats.h"
#include "io/replace_file.h"
#include "render/image.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

constexpr int64_t kMilliseconds = 1000;

// The row refuses what libwebp would.
static_assert(kWebpLimits.maxSide == WEBP_MAX_DIMENSION);

using Encoder = vq::CHandle<WebPAnimEncoder, WebPAnimEncoderDelete>;

// A picture that gives back its pixels when it goes.
class Picture {
 public:
  Picture() {
    if (!WebPPictureInit(&picture_)) throw std::logic_error("libwebp does not match its headers");
  }
  ~Picture() { WebPPictureFree(&picture_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  WebPPicture* get() { return &picture_; }

 private:
  WebPPicture picture_{};
};

// at: a lossy frame's qualities, or -1 for lossless frames.
WebPConfig FrameConfig(WebpQualities at) {
  const bool lossy = at.quality >= 0;
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw std::logic_error("libwebp does not match its headers");
  config.lossless = lossy ? 0 : 1;
  // Lossless: a middle effort, since flat text compresses well early. Lossy: libwebp's
  // default quality unless a size cap asks for less; the alpha of a transparent picture is
  // most of its bytes, so its soft edges are kept in fewer levels, and fewer still below.
  config.quality = lossy ? static_cast<float>(at.quality) : 50;
  config.method = lossy ? 4 : 2;
  config.alpha_quality = lossy ? at.alphaQuality : 100;
  return config;
}

[[noreturn]] void Fail(WebPAnimEncoder* encoder) {
  throw std::runtime_error(std::string("the WebP encoder failed: ") +
                           WebPAnimEncoderGetError(encoder));
}

}  // namespace

void WriteWebp(const Animation& animation, bool lossy, const std::string& path,
               const ExportProgress& progress) {
  CheckAnimation(animation);
  if (animation.width > WEBP_MAX_DIMENSION || animation.height > WEBP_MAX_DIMENSION) {
    throw std::invalid_argument("a WebP is at most " + std::to_string(WEBP_MAX_DIMENSION) +
                                " pixels wide and high: choose a smaller scale");
  }
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) {
    throw std::logic_error("libwebp does not match its headers");
  }
  options.anim_params.loop_count = animation.loop ? 0 : 1;
  const WebpQualities quality = WebpQuality(animation.qualityLevel, lossy);
  // Sharp text on a flat ground often takes fewer bytes without loss than with it: a lossy
  // file has each frame made both ways and keeps the smaller, at its best cut against the
  // frame before in every way the encoder knows. A size cap's lower levels skip that last
  // search, which costs more time than the bytes it saves there.
  const bool lossyFrames = quality.quality >= 0;
  options.allow_mixed = lossyFrames ? 1 : 0;
  options.minimize_size = lossyFrames && animation.qualityLevel == 0 ? 1 : 0;
  const Encoder encoder(WebPAnimEncoderNew(animation.width, animation.height, &options));
  if (!encoder) throw std::bad_alloc();
  const WebPConfig config = FrameConfig(quality);

  std::vector<uint8_t> straight;
  const int stride = animation.width * 4;
  for (std::size_t index = 0; index < animation.frameCount; ++index) {
    std::span<const uint8_t> pixels = animation.picture(index);
    if (animation.transparent) {
      straight.resize(pixels.size());
      render::ToStraightAlpha(pixels, straight);
      pixels = straight;
    }
    Picture picture;
    picture.get()->use_argb = 1;
    picture.get()->width = animation.width;
    picture.get()->height = animation.height;
    if (!WebPPictureImportRGBA(picture.get(), pixels.data(), stride)) throw std::bad_alloc();
    const auto start = static_cast<int>(FrameStart(animation.rate, index, kMilliseconds));
    if (!WebPAnimEncoderAdd(encoder.get(), picture.get(), start, &config)) Fail(encoder.get());
    if (progress && !progress(index + 1, animation.frameCount)) throw ExportCancelled();
  }
  const auto end = static_cast<int>(AnimationEnd(animation, kMilliseconds));
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, end, nullptr)) Fail(encoder.get());

  WebPData file;
  WebPDataInit(&file);
  if (!WebPAnimEncoderAssemble(encoder.get(), &file)) Fail(encoder.get());
  const vq::CHandle<WebPData, WebPDataClear> owned(&file);
  io::ReplaceFile(path, std::span(file.bytes, file.size));
}

}  // namespace vq::exports
