#include "swf/movie.h"

#include "swf/movie_file.h"
#include "swf/tag_writer.h"

#include <string>

namespace swf {
namespace {

// Version 8 is the first with FileAttributes and is played by every current player.
constexpr uint8_t kSwfVersion = 8;

}  // namespace

int32_t Movie::MakeCharacter(const GlyphKey& key) {
  if (characters_.size() >= static_cast<std::size_t>(kMaxCharacters)) {
    throw MovieError("too many characters for one movie (at most " +
                     std::to_string(kMaxCharacters) + ")");
  }
  auto found = shapeOfGlyph_.find(key);
  if (found == shapeOfGlyph_.end()) {
    std::optional<DefineShape> definition = MakeGlyphShape(key);
    int index = -1;
    if (definition) {
      index = static_cast<int>(shapes_.size());
      definition->id = static_cast<CharacterId>(index + 1);
      shapes_.push_back({std::move(*definition), false});
    }
    found = shapeOfGlyph_.emplace(key, index).first;
  }
  characters_.push_back({found->second, std::nullopt, std::nullopt});
  return static_cast<int32_t>(characters_.size());
}

void Movie::Place(int32_t id, const Placement& placement) {
  if (id < 1 || static_cast<std::size_t>(id) > characters_.size()) {
    throw MovieError("no character with id " + std::to_string(id));
  }
  Character& character = characters_[static_cast<std::size_t>(id - 1)];
  if (character.shape < 0) return;  // nothing to show, nothing to write
  if (!character.next) changed_.push_back(id);
  character.next = placement;
}

void Movie::ShowFrame() {
  if (frameCount_ >= kMaxFrames) {
    throw MovieError("too many frames for one movie (at most " + std::to_string(kMaxFrames) + ")");
  }
  for (int32_t id : changed_) WriteChange(id, characters_[static_cast<std::size_t>(id - 1)]);
  changed_.clear();
  WriteTag(body_, swf::ShowFrame{});
  ++frameCount_;
}

void Movie::WriteChange(int32_t id, Character& character) {
  const Placement next = *character.next;
  character.next.reset();
  PlaceObject place;
  place.depth = static_cast<Depth>(id);
  if (!character.shown) {
    Shape& shape = shapes_[static_cast<std::size_t>(character.shape)];
    if (!shape.written) {
      WriteTag(body_, shape.definition);
      shape.written = true;
      shape.definition.records = {};  // written once; keep no copy
    }
    place.characterId = shape.definition.id;
    if (next.matrix != Matrix{}) place.matrix = next.matrix;
    if (next.colorTransform != ColorTransform{}) place.colorTransform = next.colorTransform;
  } else {
    if (*character.shown == next) return;
    place.isMove = true;
    if (character.shown->matrix != next.matrix) place.matrix = next.matrix;
    if (character.shown->colorTransform != next.colorTransform) {
      place.colorTransform = next.colorTransform;
    }
  }
  WriteTag(body_, place);
  character.shown = next;
}

std::vector<uint8_t> Movie::Finish(int32_t width, int32_t height, int32_t frameRate) {
  if (!changed_.empty() || frameCount_ == 0) ShowFrame();
  std::vector<uint8_t> head;
  WriteTag(head, FileAttributes{});
  if (background_) WriteTag(head, SetBackgroundColor{*background_});
  std::vector<uint8_t> tail;
  WriteTag(tail, End{});
  const MovieHeader header{kSwfVersion,
                           {Twips{0}, StageLength(width), Twips{0}, StageLength(height)},
                           FrameRate8_8(frameRate),
                           static_cast<uint16_t>(frameCount_)};
  return CompressMovie(header, {head, body_, tail});
}

}  // namespace swf
