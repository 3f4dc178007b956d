#pragma once
// The raster and video formats live in a library of their own, loaded the first time a movie
// is exported to one of them: a build without such an export starts without FFmpeg and libwebp.

namespace vq::exports {

/// The library's file name, found beside the program in the build and in the program's own
/// library folder once installed.
inline constexpr const char* kRasterModule = "libvelloran-quernel-raster.so";

/// The name the library exports its SimilarityFunction by: any of its files read back and
/// compared with the movie's frames.
inline constexpr const char* kSimilarityEntry = "vqMovieSsim";

}  // namespace vq::exports
