#pragma once
// What goes wrong with a movie, in words for the user.

#include <stdexcept>

namespace vq::model {

/// A movie that cannot be made or read as asked: a call it cannot carry out, or a model that
/// does not hold together. Its message is for the user.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vq::model
