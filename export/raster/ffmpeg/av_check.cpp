#include "export/raster/ffmpeg/av_check.h"

#include "io/io_error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>

namespace vq::exports {

int AvCheck(int result, const char* what) {
  if (result >= 0) return result;
  // FFmpeg's words for it ("Cannot allocate memory") would hide what ran out among its errors.
  if (result == AVERROR(ENOMEM)) throw std::bad_alloc();
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(result, reason, sizeof reason);
  throw std::runtime_error(std::string(what) + ": " + reason);
}

int AvWriteCheck(int result, const char* what) {
  // The errors of the file itself; others (EINVAL for bad timestamps, say) are the muxer's.
  switch (-result) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
      throw io::IoError(-result);
    default:
      return AvCheck(result, what);
  }
}

void QuietFfmpegLog() { av_log_set_level(AV_LOG_ERROR); }

}  // namespace vq::exports
