/*
 * Builds a Movie from the library's calls, each run through WhileWhole so that after a bad_alloc
 * every later call is refused. Characters get ids from 1 in creation order, and glyph keys go
 * through a ShapeTable so equal keys share one shape. Place calls collect in the open frame, with
 * openChange_ pointing each character at its change. They stay there until ShowFrame or Finish
 * closes the frame, either into the movie or to onFrame_.
 */
#include "model/movie_builder.h"

#include <new>
#include <string>

namespace vq::model {

// Runs a call on a whole movie. Running out of memory half-way may have cost the movie a part
// the calls asked for: it is no longer whole. Other failures come before any change.
template <typename Call>
decltype(auto) MovieBuilder::WhileWhole(Call call) {
  if (broken_) {
    throw MovieError("the movie is incomplete after an earlier failure (start a new one)");
  }
  try {
    return call();
  } catch (const std::bad_alloc&) {
    broken_ = true;
    throw;
  }
}

void MovieBuilder::SetBackground(Rgb color) {
  WhileWhole([&] { movie_.background = color; });
}

int32_t MovieBuilder::MakeCharacter(const GlyphKey& key) {
  return WhileWhole([&] { return AddCharacter(key); });
}

void MovieBuilder::Place(int32_t id, const Placement& placement) {
  WhileWhole([&] { SetPlacement(id, placement); });
}

void MovieBuilder::ShowFrame() {
  WhileWhole([&] { CloseFrame(); });
}

const Movie& MovieBuilder::Finish(Twips width, Twips height, uint16_t frameRate8_8) {
  return WhileWhole([&]() -> const Movie& {
    // A frame is closed here only if Place was called since the last ShowFrame, or if none was
    // ever closed, so every finished movie has at least one frame.
    if (!open_.changes.empty() || frameCount_ == 0) CloseFrame();
    movie_.width = width;
    movie_.height = height;
    movie_.frameRate8_8 = frameRate8_8;
    return movie_;
  });
}

int32_t MovieBuilder::MakeCharacter(Shape shape) {
  return WhileWhole([&] {
    CheckRoomForCharacter();
    std::optional<uint32_t> index;
    if (!shape.outline.empty()) {
      index = static_cast<uint32_t>(movie_.shapes.size());
      movie_.shapes.push_back(std::move(shape));
    }
    return AddCharacter(index);
  });
}

void MovieBuilder::CheckRoomForCharacter() const {
  if (movie_.characters.size() >= static_cast<std::size_t>(kMaxCharacters)) {
    throw MovieError("too many characters for one movie (at most " +
                     std::to_string(kMaxCharacters) + ")");
  }
}

int32_t MovieBuilder::AddCharacter(const GlyphKey& key) {
  CheckRoomForCharacter();
  // A key seen before reuses its recorded result, including the no-shape result of a glyph that
  // draws nothing, so loadGlyph_ runs once per key.
  const std::optional<uint32_t>* made = shapes_.Find(key);
  if (made == nullptr) {
    std::optional<GlyphOutline> outline = loadGlyph_(key);
    std::optional<uint32_t> shape;
    if (outline) {
      shape = static_cast<uint32_t>(movie_.shapes.size());
      movie_.shapes.push_back({std::move(*outline), key.color, key.style});
    }
    made = &shapes_.Add(key, shape);
  }
  return AddCharacter(*made);
}

int32_t MovieBuilder::AddCharacter(std::optional<uint32_t> shape) {
  movie_.characters.push_back({shape});
  // Keeps openChange_ as long as characters; 0 means the character has no change in the open frame
  // yet.
  openChange_.push_back(0);
  // The id is the new size, so the first character gets 1.
  return static_cast<int32_t>(movie_.characters.size());
}

void MovieBuilder::SetPlacement(int32_t id, const Placement& placement) {
  if (id < 1 || static_cast<std::size_t>(id) > movie_.characters.size()) {
    throw MovieError("no character with id " + std::to_string(id));
  }
  const auto index = static_cast<std::size_t>(id - 1);
  if (!movie_.characters[index].shape) return;  // nothing to show
  uint32_t& slot = openChange_[index];
  // The slot stores the index plus one so that 0 can mean unset; for example, the third change
  // pushed stores 3 and is found at open_.changes[2].
  if (slot != 0) {
    open_.changes[slot - 1].placement = placement;  // the last call in a frame wins
    return;
  }
  open_.changes.push_back({static_cast<uint32_t>(id), placement});
  slot = static_cast<uint32_t>(open_.changes.size());
}

void MovieBuilder::CloseFrame() {
  if (frameCount_ >= static_cast<std::size_t>(kMaxFrames)) {
    throw MovieError("too many frames for one movie (at most " + std::to_string(kMaxFrames) + ")");
  }
  // Clearing the slots before the frame leaves keeps the next frame's Place calls from finding
  // stale indices.
  for (const PlacementChange& change : open_.changes) openChange_[change.character - 1] = 0;
  if (onFrame_) {
    onFrame_(open_);
    open_.changes.clear();  // its room is kept for the next frame
  } else {
    movie_.frames.push_back(std::move(open_));
    open_ = {};
  }
  ++frameCount_;
}

}  // namespace vq::model
