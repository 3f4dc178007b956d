#include "render/blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace vq::render {
namespace {

// A box of 2 * radius + 1 pixels of weight 1 with one more pixel of weight `fraction` at each
// end: a box of any width in between, so that its variance can match any blur's share.
struct Box {
  int radius = 0;
  double fraction = 0;

  // The box of variance `variance`: an odd box of whole pixels, radius r, has r (r + 1) / 3;
  // the end pixels' weight makes up the rest.
  static Box OfVariance(double variance) {
    Box box;
    box.radius = static_cast<int>(std::floor((std::sqrt(1 + 12 * variance) - 1) / 2));
    const double r = box.radius;
    box.fraction = std::clamp((variance * (2 * r + 1) - r * (r + 1) * (2 * r + 1) / 3) /
                                  (2 * (r + 1) * (r + 1) - 2 * variance),
                              0.0, 1.0);
    return box;
  }
  int Reach() const { return radius + (fraction > 0 ? 1 : 0); }
};

constexpr int kPasses = 3;

Box BoxFor(double sigma) { return Box::OfVariance(sigma * sigma / kPasses); }

// One pass of the box along `line`, through the running sums in `sums` (line.size() + 1).
void BoxPass(std::span<double> line, const Box& box, std::span<double> sums) {
  const int n = static_cast<int>(line.size());
  sums[0] = 0;
  for (int i = 0; i < n; ++i) sums[i + 1] = sums[i] + line[i];
  auto sum = [&](int from, int to) {  // line[from .. to), zero outside the line
    return sums[std::clamp(to, 0, n)] - sums[std::clamp(from, 0, n)];
  };
  const double scale = 1 / (2 * box.radius + 1 + 2 * box.fraction);
  for (int i = 0; i < n; ++i) {
    const double inner = sum(i - box.radius, i + box.radius + 1);
    const double ends =
        sum(i - box.radius - 1, i - box.radius) + sum(i + box.radius + 1, i + box.radius + 2);
    line[i] = (inner + box.fraction * ends) * scale;
  }
}

}  // namespace

int BlurReach(double sigma) { return sigma > 0 ? kPasses * BoxFor(sigma).Reach() : 0; }

void GaussianBlur(Mask& mask, double sigma, std::vector<double>& scratch) {
  if (!(sigma > 0) || mask.width <= 0 || mask.height <= 0) return;
  const Box box = BoxFor(sigma);
  const auto w = static_cast<std::size_t>(mask.width), h = static_cast<std::size_t>(mask.height);
  const std::size_t longest = std::max(w, h);
  scratch.resize(w * h + 2 * longest + 1);
  const std::span<double> plane(scratch.data(), w * h);
  const std::span<double> line(scratch.data() + w * h, longest);
  const std::span<double> sums(scratch.data() + w * h + longest, longest + 1);
  std::copy(mask.values.begin(), mask.values.end(), plane.begin());

  for (std::size_t y = 0; y < h; ++y) {
    const std::span<double> row = plane.subspan(y * w, w);
    for (int pass = 0; pass < kPasses; ++pass) BoxPass(row, box, sums);
  }
  const std::span<double> column = line.first(h);
  for (std::size_t x = 0; x < w; ++x) {
    for (std::size_t y = 0; y < h; ++y) column[y] = plane[y * w + x];
    for (int pass = 0; pass < kPasses; ++pass) BoxPass(column, box, sums);
    for (std::size_t y = 0; y < h; ++y) plane[y * w + x] = column[y];
  }
  std::transform(plane.begin(), plane.end(), mask.values.begin(), [](double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  });
}

}  // namespace vq::render
