/*
 * Tests WalkContours and WalkBars, which feed a GlyphOutline to any visitor with MoveTo, LineTo
 * and QuadTo. Contour elements take points in order: one each for MoveTo and LineTo, and two for
 * QuadTo, the control point and then the end. Bars are rectangles kept apart, and each walker
 * ignores the other's data.
 */
#include "model/outline.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::model {
namespace {

// Writes each call it gets as a word and its points.
struct Recorder {
  std::string calls;
  void Point(OutlinePoint p) { calls += " " + std::to_string(p.x) + "," + std::to_string(p.y); }
  void MoveTo(OutlinePoint p) {
    calls += "M";
    Point(p);
    calls += ";";
  }
  void LineTo(OutlinePoint p) {
    calls += "L";
    Point(p);
    calls += ";";
  }
  void QuadTo(OutlinePoint control, OutlinePoint p) {
    calls += "Q";
    Point(control);
    Point(p);
    calls += ";";
  }
};

using Element = GlyphOutline::Element;

TEST(OutlineTest, ContoursAreWalkedElementByElementWithTheirPoints) {
  GlyphOutline outline;
  outline.elements = {Element::MoveTo, Element::QuadTo, Element::LineTo, Element::MoveTo,
                      Element::LineTo};
  // Six points for five elements, since the QuadTo takes two.
  outline.points = {{0, 0}, {5, -5}, {10, 0}, {0, 0}, {20, 20}, {30, 20}};
  outline.bars.push_back({1, 2, 3, 4});  // not a contour
  Recorder recorder;
  WalkContours(outline, recorder);
  EXPECT_EQ(recorder.calls, "M 0,0;Q 5,-5 10,0;L 0,0;M 20,20;L 30,20;");
}

TEST(OutlineTest, BarsAreWalkedAsClosedClockwiseRectangles) {
  GlyphOutline outline;
  outline.elements = {Element::MoveTo};  // not a bar
  outline.points = {{7, 7}};
  // Each bar gives two opposite corners as x0, y0, x1, y1. It is walked from (x0, y0) through (x1,
  // y0), (x1, y1) and (x0, y1), then back to the start to close it.
  outline.bars = {{0, 10, 64, 20}, {-8, -4, 8, 4}};
  Recorder recorder;
  WalkBars(outline, recorder);
  EXPECT_EQ(recorder.calls,
            "M 0,10;L 64,10;L 64,20;L 0,20;L 0,10;"
            "M -8,-4;L 8,-4;L 8,4;L -8,4;L -8,-4;");
}

}  // namespace
}  // namespace vq::model
