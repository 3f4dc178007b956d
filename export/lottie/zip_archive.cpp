#include "export/lottie/zip_archive.h"

#include "base/c_handle.h"

#include <zip.h>

#include <cstdio>  // SEEK_END, SEEK_SET
#include <ctime>
#include <stdexcept>

namespace vq::exports::lottie {
namespace {

// 2 January 1980, midnight UTC: the earliest day ZIP's local times hold in every time zone.
constexpr std::time_t kEntryTime = 315619200;

using ZipSource = vq::CHandle<zip_source_t, zip_source_free>;
using ZipArchiveHandle = vq::CHandle<zip_t, zip_discard>;

[[noreturn]] void Fail(const char* message) {
  throw std::runtime_error(std::string("cannot make the ZIP archive: ") + message);
}

// An error of our own, released before the message leaves.
[[noreturn]] void FailWith(zip_error_t& error) {
  const std::string message = zip_error_strerror(&error);
  zip_error_fini(&error);
  Fail(message.c_str());
}

// The bytes a closed archive left in its buffer.
std::vector<uint8_t> BytesOf(zip_source_t* buffer) {
  if (zip_source_open(buffer) < 0) Fail(zip_error_strerror(zip_source_error(buffer)));
  std::vector<uint8_t> bytes;
  if (zip_source_seek(buffer, 0, SEEK_END) == 0) {
    const zip_int64_t size = zip_source_tell(buffer);
    if (size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<std::size_t>(size));
      if (zip_source_read(buffer, bytes.data(), bytes.size()) != size) bytes.clear();
    }
  }
  zip_source_close(buffer);
  if (bytes.empty()) Fail(zip_error_strerror(zip_source_error(buffer)));
  return bytes;
}

}  // namespace

std::vector<uint8_t> ZipArchive(std::span<const ZipEntry> entries) {
  zip_error_t error;
  zip_error_init(&error);
  const ZipSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) FailWith(error);
  ZipArchiveHandle archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!archive) FailWith(error);
  // The archive frees the buffer it was opened on when it closes; it stays ours to read.
  zip_source_keep(buffer.get());
  for (const ZipEntry& entry : entries) {
    ZipSource content(
        zip_source_buffer(archive.get(), entry.content.data(), entry.content.size(), 0));
    if (!content) Fail(zip_strerror(archive.get()));
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) Fail(zip_strerror(archive.get()));
    content.release();  // the archive's now
    if (zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), kEntryTime, 0) < 0) {
      Fail(zip_strerror(archive.get()));
    }
  }
  if (zip_close(archive.get()) < 0) Fail(zip_strerror(archive.get()));
  archive.release();  // closed, and so freed
  return BytesOf(buffer.get());
}

}  // namespace vq::exports::lottie
