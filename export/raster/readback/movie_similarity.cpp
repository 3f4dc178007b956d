#include "export/raster/readback/movie_similarity.h"

#include "export/raster/frames/movie_animation.h"
#include "export/raster/readback/decoded_frames.h"
#include "render/similarity.h"

#include <algorithm>
#include <cstddef>

namespace vq::exports {
namespace {

// The frames compared: every k-th from the first, at least this many (all of a shorter movie).
// A file's errors change slowly from frame to frame; the decoder still reads every frame, but
// makes pictures only of those compared.
constexpr std::size_t kSampledFrames = 8;

}  // namespace

double MovieSsim(const model::Movie& movie, const ExportOptions& options, const std::string& path) {
  const render::PictureSize size = render::SizeOfPicture(movie, options.scale);
  const std::unique_ptr<DecodedFrames> file = DecodeFrames(path, size.width, size.height);
  file->ShownAt(0);  // tells whether the file keeps alpha
  const Animation drawn = MovieAnimation(movie, options, file->HasAlpha());
  const double frameSeconds =
      static_cast<double>(drawn.rate.denominator) / static_cast<double>(drawn.rate.numerator);
  const std::size_t every = std::max<std::size_t>(1, drawn.frameCount / kSampledFrames);
  double sum = 0;
  std::size_t compared = 0;
  for (std::size_t frame = 0; frame < drawn.frameCount; frame += every) {
    // The file's frame that shows at the frame's time: the last to start by half a frame
    // after it, as a file's times are rounded (a GIF's to hundredths) and merge equal frames.
    const double due = (static_cast<double>(frame) + 0.5) * frameSeconds;
    sum += render::LumaSsim(drawn.picture(frame), file->ShownAt(due), size.width, size.height);
    ++compared;
  }
  return sum / static_cast<double>(compared);
}

}  // namespace vq::exports
