#pragma once
// Character actions: in frame F, show character I with transform T.

#include "engine/text_layout.h"
#include "movielib/movie_library.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace vq::engine {

/// The transform of one action, in the effects' terms: scale in percent of the resting size,
/// the first line's left end as this action lays it out, and colour terms.
struct TxfmRec {
  int32_t scaleX = 0;
  int32_t scaleY = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t addR = 0;
  int32_t addG = 0;
  int32_t addB = 0;
  int32_t addA = 0;
  int32_t multR = 0;
  int32_t multG = 0;
  int32_t multB = 0;
  int32_t multA = 0;
  bool hasAdd = false;
  bool hasMult = false;

  bool operator==(const TxfmRec&) const = default;
};

/// One action.
struct CharAction {
  int32_t charIndex = 0;
  int32_t frame = 0;
  TxfmRec txfm;

  bool operator==(const CharAction&) const = default;
};

/// Where an effect's actions go, one at a time, in the order the effect makes them: a list,
/// or a player that plays each into the movie as it comes, so that a long text's actions
/// need not all be held at once.
class ActionSink {
 public:
  virtual ~ActionSink() = default;
  virtual void Add(const CharAction& action) = 0;
  /// About count more actions follow.
  virtual void Expect(std::size_t /*count*/) {}
};

/// Actions kept in a list, in the order the effect made them.
class ActionList : public std::vector<CharAction>, public ActionSink {
 public:
  using std::vector<CharAction>::vector;
  void Add(const CharAction& action) override { push_back(action); }
  void Expect(std::size_t count) override { reserve(size() + count); }
};

/// Plays actions into the library for one laid-out text.
class ActionPlayer {
 public:
  ActionPlayer(movielib::MovieLibrary& library, const TextLayout& layout);

  /// The block that places character charIndex as txfm says: the scales applied to the
  /// resting scale, and the characters before it laid out at the action's horizontal scale.
  movielib::TxfmBlock ActionBlock(int32_t charIndex, const TxfmRec& txfm);

  /// Places character charIndex as txfm says (one transformObject call).
  void ApplyAction(int32_t charIndex, const TxfmRec& txfm);

  /// Plays one action into the open frame.
  void PlayAction(const CharAction& action) { ApplyAction(action.charIndex, action.txfm); }

 private:
  /// Where charIndex stands from the origin across the movie: its line's left end, plus the
  /// sum of Round(width × scaleX / 100) over the characters before it on its line.
  int32_t OffsetBefore(int32_t charIndex, int32_t scaleX);
  /// Where charIndex's line stands below the first.
  int32_t RowOffset(int32_t charIndex) const;

  movielib::MovieLibrary& library_;
  const TextLayout& layout_;
  // Running sums of the rounded widths, one table per horizontal scale met: an action then
  // costs the same whatever its character's place in a long line.
  std::unordered_map<int32_t, std::vector<int32_t>> offsetsByScale_;
  std::vector<int32_t> rowOffsets_;  // each character's line's, for a text of several lines
};

/// Calls visit(line, begin, end) for each line of the layout, top first, with the indices of
/// its characters [begin, end); a text of one line is one line at the origin.
void ForEachLine(const TextLayout& layout,
                 const std::function<void(const TextLine&, size_t, size_t)>& visit);

}  // namespace vq::engine
