#pragma once
// FFmpeg's results turned into exceptions that speak to the user.

namespace vq::exports {

/// Passes a non-negative result through; a negative one throws std::runtime_error with what
/// failed and FFmpeg's own words for why, or std::bad_alloc when memory ran out.
int AvCheck(int result, const char* what);

/// As AvCheck, for writing the file: an operating-system error becomes a io::IoError, so a
/// full disk reads as it does for every other file the program writes.
int AvWriteCheck(int result, const char* what);

/// Keeps FFmpeg's log to its errors: its notes on progress are not for our users.
void QuietFfmpegLog();

}  // namespace vq::exports
