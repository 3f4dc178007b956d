// The paths our renderer fills for each frame of an Explode build, written as text for a peer
// renderer to draw the very same ones (bench/peers.sh):
//   picture WIDTH HEIGHT R G B     the picture's size and opaque background
//   frame                          a new frame
//   fill R G B A                   a fill by the even-odd rule, straight alpha, then its path:
//   M x y | L x y | Q cx cy x y    in picture pixels, y downward; each M starts a contour
// Usage: render_peer_paths CHARACTERS > FILE

#include "bench/render/explode_build.h"
#include "render/frame_fills.h"
#include "render/frame_renderer.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace vq;

void Write(const render::Path& path, model::Rgba color) {
  if (path.empty()) return;
  std::printf("fill %d %d %d %d\n", color.r, color.g, color.b, color.a);
  const render::Point* p = path.points.data();
  for (const render::Path::Element element : path.elements) {
    switch (element) {
      case render::Path::Element::MoveTo:
        std::printf("M %.9g %.9g\n", p[0].x, p[0].y);
        p += 1;
        break;
      case render::Path::Element::LineTo:
        std::printf("L %.9g %.9g\n", p[0].x, p[0].y);
        p += 1;
        break;
      case render::Path::Element::QuadTo:
        std::printf("Q %.9g %.9g %.9g %.9g\n", p[0].x, p[0].y, p[1].x, p[1].y);
        p += 2;
        break;
    }
  }
}

// The peer draws flat fills alone, and an Explode build makes plain glyphs.
void RefuseStyled(uint32_t, const model::Affine&, const model::ColorTransform&) {
  std::fprintf(stderr, "render_peer_paths: a styled glyph has no flat fills to write\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int characters = argc == 2 ? std::atoi(argv[1]) : 0;
  if (characters <= 0) {
    std::fprintf(stderr, "usage: render_peer_paths CHARACTERS > FILE\n");
    return 2;
  }
  const model::Movie movie = render::bench::ExplodeBuild(characters);
  const render::PictureSize size = render::SizeOfPicture(movie, 1.0);
  const model::Rgb background = movie.background.value_or(model::Rgb{255, 255, 255});
  std::printf("picture %d %d %d %d %d\n", size.width, size.height, background.r, background.g,
              background.b);
  for (const model::DisplayList& shown : render::bench::ShownFrames(movie)) {
    std::printf("frame\n");
    render::ForEachFill(movie, shown, 1.0, Write, RefuseStyled);
  }
}
