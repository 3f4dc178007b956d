/*
 * Tests TeeLibrary, which forwards each movie-library call with the same arguments to a first
 * library and then a second, answering makeShape with the first's id. The two libraries may number
 * shapes differently, and the tee does not map one's ids to the other's. A throw from the first
 * leaves that call there, and the second never receives it.
 */
#include "movielib/tee_library.h"

#include "tests/support/glyph_params.h"
#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

namespace vq::movielib {
namespace {

using test::RecordingLibrary;

// Fails every makeShape, as a library past its last character does.
class RefusingLibrary : public test::CountingLibrary {
 public:
  // Every makeShape throws, while the other calls keep CountingLibrary's behaviour.
  int32_t makeShape(const std::string&, int32_t, int32_t, const int32_t*) override {
    throw MovieLibraryError("too many characters");
  }
};

TEST(TeeLibrary, PassesEveryCallToBothAndAnswersWithTheFirstsId) {
  RecordingLibrary first, second;
  // This shape, made before the tee, gives the second id 1, so its next id is 2 while the first's
  // is 1.
  second.makeShape("Arial", 66, 16, test::kGlyphParams.data());  // second's ids run ahead
  TeeLibrary tee(first, second);
  tee.createMovie(25);
  tee.setBkColor(1, 2, 3);
  EXPECT_EQ(tee.makeShape("Arial", 65, 16, test::kGlyphParams.data()), 1);
  // Both libraries receive id 1 unchanged, even though in the second, id 1 is the shape made
  // above.
  tee.transformObject(1, 1, TxfmBlock{});
  tee.showFrame();
  tee.writeMovie("a.swf", 300, 150, 25, 0);
  // The expected logs are the same apart from the id each library returned from makeShape.
  const auto calls = [](const std::string& shapeId) {
    return std::vector<std::string>{
        "createMovie 25",
        "setBkColor 1 2 3",
        "makeShape \"Arial\" 65 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> " + shapeId,
        "transformObject 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
        "showFrame",
        "writeMovie \"a.swf\" 300 150 25 0"};
  };
  EXPECT_EQ(first.Lines(), calls("1"));
  // The second's log also begins with its own earlier makeShape.
  std::vector<std::string> secondCalls = calls("2");
  secondCalls.insert(secondCalls.begin(),
                     "makeShape \"Arial\" 66 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> 1");
  EXPECT_EQ(second.Lines(), secondCalls);
}

TEST(TeeLibrary, AFailureOfTheFirstEndsTheCallThere) {
  RefusingLibrary first;
  RecordingLibrary second;
  TeeLibrary tee(first, second);
  tee.createMovie(25);
  EXPECT_THROW(tee.makeShape("Arial", 65, 16, test::kGlyphParams.data()), MovieLibraryError);
  // The second saw createMovie only, because the first's makeShape threw before the call was
  // passed on.
  EXPECT_EQ(second.Lines(), std::vector<std::string>{"createMovie 25"});
}

}  // namespace
}  // namespace vq::movielib
