/*
 * Table test of Transformed. Each channel is multiplied by an 8.8 fixed-point factor (256 leaves
 * it unchanged), then the offset is added, then the result is held to 0..255; a missing mult or
 * add skips that step.
 */
#include "model/color_transform.h"

#include <gtest/gtest.h>

namespace vq::model {
namespace {

using Mult = std::array<Fixed8, 4>;
using Add = std::array<int16_t, 4>;

TEST(ColorTransformTest, ChannelsAreMultipliedThenAddedAndHeldToTheirRange) {
  struct Case {
    const char* name;
    Rgba color;
    std::optional<Mult> mult;
    std::optional<Add> add;
    Rgba expected;
  };
  // Worked rows: 101·128/256 = 50.5 gives 50; 255·77/256 ≈ 76.7 gives 76; 200·512/256 = 400 is
  // held at 255; −256 turns 200 into −200, held at 0. The last row tells the order apart: a zero
  // mult wipes the colour before the add, so only the offsets remain.
  const Case cases[] = {
      {"none", {10, 20, 30, 40}, {}, {}, {10, 20, 30, 40}},
      {"unchanged", {10, 20, 30, 40}, Mult{256, 256, 256, 256}, Add{0, 0, 0, 0}, {10, 20, 30, 40}},
      {"halved, rounded down", {255, 101, 1, 255}, Mult{128, 128, 128, 128}, {}, {127, 50, 0, 127}},
      {"alpha faded only", {8, 0, 0, 255}, Mult{256, 256, 256, 77}, {}, {8, 0, 0, 76}},
      {"added", {10, 20, 30, 40}, {}, Add{1, -2, 3, -4}, {11, 18, 33, 36}},
      {"held at 255",
       {200, 0, 0, 255},
       Mult{512, 256, 256, 256},
       Add{0, 300, 0, 1},
       {255, 255, 0, 255}},
      {"held at 0",
       {200, 100, 50, 255},
       Mult{-256, 256, 256, 256},
       Add{0, -300, -50, -255},
       {0, 0, 0, 0}},
      {"multiplied before added",
       {100, 100, 100, 100},
       Mult{0, 0, 0, 0},
       Add{50, 60, 70, 80},
       {50, 60, 70, 80}},
  };
  for (const Case& c : cases) {
    // The row's name is printed with any failure so that the failing case can be found.
    EXPECT_EQ(Transformed(c.color, {c.mult, c.add}), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vq::model
