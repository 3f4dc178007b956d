#pragma once
// C libraries' objects owned by unique pointers, each released by its library's own function.

#include <memory>
#include <type_traits>  // std::is_invocable_v

namespace vq {

/// Releases an object through `Free`, which takes the object or else, as FFmpeg's functions
/// do, the address of the pointer to it.
template <auto Free>
struct CFree {
  template <typename T>
  void operator()(T* object) const {
    if constexpr (std::is_invocable_v<decltype(Free), T*>) {
      Free(object);
    } else {
      Free(&object);
    }
  }
};

/// Owns a T made by a C library and releases it through `Free` when it goes.
template <typename T, auto Free>
using CHandle = std::unique_ptr<T, CFree<Free>>;

}  // namespace vq
