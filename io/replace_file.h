#pragma once
// Replacing a file so that readers see the old or the new content, never a mix, and so that
// an interrupted write leaves nothing behind. Every file the program writes goes through here.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vq::io {

/// Writes bytes to path as a whole new file, or throws IoError (the run-time message of
/// the failing step's errno) and leaves whatever stood at path as it was.
///
/// - A symbolic link is followed, also a dangling one, whose target is then created; the
///   link stays.
/// - A file already there is replaced only when the user may write it ("File access denied"
///   otherwise; a file without any write permission is refused even to the superuser). The
///   new file keeps its mode, and its owner and group where the user may give them.
/// - A folder or a device at path is not replaced.
/// - The bytes go into an unnamed temporary file in the target's folder, which reaches the
///   disk before it takes the target's name, so a process killed meanwhile leaves nothing. A
///   new file is linked straight to its name; one that replaces a file is linked under a
///   hidden name first and renamed over it. Where the file system has no unnamed files, a
///   hidden ".velloran-XXXXXX" file is used instead, and it is removed when the process ends
///   on SIGINT, SIGTERM or SIGHUP.
void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);
void ReplaceFile(const std::string& path, std::string_view text);

/// The file ReplaceFile writes for path: its symbolic links followed, a dangling one to the
/// file it names. Throws IoError when the links never end.
std::string WrittenFile(std::string path);

/// Writes text to path as ReplaceFile does, but straight into a pipe, a terminal or another
/// character device ("/dev/stdout"), which cannot be replaced; every write is checked.
void WriteOutput(const std::string& path, std::string_view text);

class TemporaryFile;

}  // namespace vq::io

namespace vq::io::detail {

/// The replacement every file goes through: fill puts the bytes into the temporary file in
/// the folder of path's written file, which then takes that file's place.
void ReplaceThroughTemporary(const std::string& path, bool unnamedAllowed,
                             const std::function<void(TemporaryFile&)>& fill);

/// ReplaceFile as it runs on a file system without unnamed temporary files.
void ReplaceFileThroughNamedTemporary(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace vq::io::detail
