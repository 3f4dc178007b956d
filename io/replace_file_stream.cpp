/*
 * Adapts the temporary-file replacement to writers that open a path themselves: the fill step
 * hands over the scratch file's path and writes nothing itself.
 */
#include "io/replace_file_stream.h"

#include "io/replace_file.h"
#include "io/temporary_file.h"

namespace vq::io {
namespace {

void ReplaceFromStream(const std::string& path, bool unnamedAllowed,
                       const std::function<void(const std::string& scratchPath)>& write) {
  // path() is the hidden name of a named file, or "/proc/self/fd/" plus the descriptor for an
  // unnamed one.
  detail::ReplaceThroughTemporary(path, unnamedAllowed,
                                  [&](TemporaryFile& scratch) { write(scratch.path()); });
}

}  // namespace

void ReplaceFileFromStream(const std::string& path,
                           const std::function<void(const std::string& scratchPath)>& write) {
  ReplaceFromStream(path, true, write);
}

}  // namespace vq::io

namespace vq::io::detail {

void ReplaceFileFromStreamThroughNamedTemporary(
    const std::string& path, const std::function<void(const std::string& scratchPath)>& write) {
  ReplaceFromStream(path, false, write);
}

}  // namespace vq::io::detail
