#pragma once
// Plays a choreography retimed: each retimed frame shows every character as it stood at that
// frame's moment of the original, between the two original frames around it.

#include "engine/actions.h"
#include "engine/choreography.h"
#include "engine/retiming.h"
#include "engine/text_layout.h"
#include "movielib/movie_library.h"

#include <cstdint>
#include <vector>

namespace vq::engine {

/// Takes the original choreography's actions as they come, frame by frame, and plays each
/// retimed frame as soon as the two original frames around it are known: only two frames of
/// states are held, however long the choreography. A character shows from the first retimed
/// frame at or after the moment it came in; each frame plays only the characters whose
/// transform changed, as the direct playback does.
class RetimedPlayback : public Playback {
 public:
  RetimedPlayback(movielib::MovieLibrary& library, const TextLayout& layout,
                  const Retiming& retiming);
  void Add(const CharAction& action) override;
  void Finish(int32_t frameCount) override;

 private:
  struct CharState {
    bool shown = false;
    TxfmRec txfm;
    bool operator==(const CharState&) const = default;
  };

  /// The original frame being collected is complete: plays the retimed frames that lie
  /// before it, then starts the next.
  void CloseOriginalFrame();
  /// Plays one retimed frame at share (0 to 1) of the way from before_ to after_.
  void PlayFrame(double share);

  movielib::MovieLibrary& library_;
  ActionPlayer player_;
  Retiming retiming_;
  std::vector<CharState> before_;  // every character in the original frame before frame_
  std::vector<CharState> after_;   // ... and in frame_, as its actions come
  std::vector<CharState> played_;  // as the movie shows them
  int32_t frame_ = 0;              // the original frame being collected
  int32_t next_ = 0;               // the next retimed frame to play
};

}  // namespace vq::engine
