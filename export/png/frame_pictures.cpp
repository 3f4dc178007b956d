/*
 * Renders each frame of a movie in turn and writes it as a numbered PNG in a folder, with the
 * number zero-padded to five digits.
 */
#include "export/png/frame_pictures.h"

#include "export/png/png_encoder.h"
#include "io/io_error.h"
#include "io/replace_file.h"
#include "model/display_list.h"
#include "render/frame_renderer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vq::exports::png {

std::string FramePictureName(std::size_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05zu.png", n);
  return name;
}

std::size_t WriteFramePictures(const model::Movie& movie, const std::string& folder,
                               const render::RenderOptions& drawing) {
  render::SizeOfPicture(movie, drawing.scale);  // a refused scale writes nothing
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // With an error code, create_directories reports no error for a folder that already exists, so
  // only a real failure throws.
  if (error) throw io::IoError(error.value());

  render::FrameRenderer renderer(movie);
  model::DisplayList shown(movie);
  std::size_t written = 0;
  // The loop runs while Advance returns true. Pre-incrementing written numbers the first picture
  // 1, so the final count equals the number of files written.
  while (shown.Advance()) {
    const std::vector<uint8_t> bytes = EncodePng(renderer.Render(shown, drawing));
    io::ReplaceFile((std::filesystem::path(folder) / FramePictureName(++written)).string(), bytes);
  }
  return written;
}

}  // namespace vq::exports::png
