#include "export/ffmpeg/av_check.h"

#include "io/io_error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <stdexcept>
#include <string>

namespace exports {

int AvCheck(int result, const char* what) {
  if (result >= 0) return result;
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(result, reason, sizeof reason);
  throw std::runtime_error(std::string(what) + ": " + reason);
}

int AvWriteCheck(int result, const char* what) {
  // FFmpeg's own error codes are tags far below the negated errno values.
  constexpr int kLargestErrno = 4095;
  if (result < 0 && -result <= kLargestErrno) throw vq::IoError(-result);
  return AvCheck(result, what);
}

void QuietFfmpegLog() { av_log_set_level(AV_LOG_ERROR); }

}  // namespace exports
