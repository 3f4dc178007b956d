/*
 * Records each finished row as one JSON line in the manifest, and reads those lines back for a
 * resumed run. RecordOfFile takes a file's full path, size and SHA-256. ManifestWriter::Append
 * writes a record built from these, opening the file on first use. ReadManifest and StillWritten
 * then hash each file again to decide whether an earlier run's files are still as recorded.
 */
#include "app/batch/manifest.h"

#include "io/io_error.h"
#include "io/path_parts.h"

#include <glib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace vq::batch {

std::optional<FileRecord> RecordOfFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  FileRecord record{.path = io::FullPath(path), .bytes = 0, .sha256 = {}};
  char buffer[65536];
  // The loop also runs for the last, short chunk: read fails at the end of the file, but gcount
  // still holds the bytes it got.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    const auto got = static_cast<std::size_t>(file.gcount());
    g_checksum_update(sum, reinterpret_cast<const guchar*>(buffer), static_cast<gssize>(got));
    record.bytes += got;
  }
  // bad tells a read error apart from the plain end of file that ends the loop.
  const bool failed = file.bad();
  record.sha256 = g_checksum_get_string(sum);
  g_checksum_free(sum);
  if (failed) return std::nullopt;
  return record;
}

std::string ManifestLine(const RowRecord& record) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  json.StartObject();
  json.Key("row");
  json.Int64(record.row);
  json.Key("status");
  json.String(record.written ? "written" : "failed");
  json.Key("message");
  // The JSON writer escapes line breaks, so a multi-line message stays on one manifest line.
  json.String(record.message.data(), static_cast<rapidjson::SizeType>(record.message.size()));
  json.Key("outputs");
  json.StartArray();
  for (const FileRecord& file : record.outputs) {
    json.StartObject();
    json.Key("path");
    json.String(file.path.data(), static_cast<rapidjson::SizeType>(file.path.size()));
    json.Key("bytes");
    json.Uint64(file.bytes);
    json.Key("sha256");
    json.String(file.sha256.c_str());
    json.EndObject();
  }
  json.EndArray();
  json.Key("seconds");
  json.Double(record.seconds);
  json.EndObject();
  return std::string(text.GetString(), text.GetSize()) + "\n";
}

ManifestWriter::~ManifestWriter() {
  if (fd_ >= 0) close(fd_);
}

void ManifestWriter::Append(const RowRecord& record) {
  const std::string line = ManifestLine(record);
  {
    const std::lock_guard lock(opening_);
    // The file is opened on the first append, so a run that finishes no row leaves the manifest
    // untouched; without --resume, the old lines are truncated at that point.
    if (fd_ < 0) {
      const int flags = O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | (resume_ ? 0 : O_TRUNC);
      fd_ = open(path_.c_str(), flags, 0666);
      if (fd_ < 0) throw std::runtime_error(path_ + ": " + io::IoError(errno).what());
      // A line torn by a batch ended in its write is closed, so the next line stays whole.
      char last = '\n';
      const off_t end = lseek(fd_, 0, SEEK_END);
      // Example: for a file ending in {"row":3,"sta a newline is added, so the torn text stays a
      // line of its own that ReadManifest skips.
      if (end > 0 && pread(fd_, &last, 1, end - 1) == 1 && last != '\n') WriteAll("\n");
    }
  }
  WriteAll(line);
}

void ManifestWriter::WriteAll(const std::string& text) {
  // One write of the whole line: appended lines never interleave, and a batch ended between
  // two writes leaves whole lines only.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd_, text.data() + done, text.size() - done);
    // A write interrupted by a signal is retried; a write of 0 bytes counts as an error.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) throw std::runtime_error(path_ + ": " + io::IoError(errno).what());
    done += static_cast<std::size_t>(wrote);
  }
}

std::map<int64_t, RowRecord> ReadManifest(const std::string& path) {
  std::map<int64_t, RowRecord> records;
  // A missing manifest reads as no records.
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    rapidjson::Document json;
    json.Parse(line.data(), line.size());
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("row") ||
        !json["row"].IsInt64() || !json.HasMember("status") || !json["status"].IsString() ||
        !json.HasMember("outputs") || !json["outputs"].IsArray()) {
      // Lines that are not such records, torn lines among them, are skipped.
      continue;
    }
    RowRecord record;
    record.row = json["row"].GetInt64();
    record.written = std::string(json["status"].GetString()) == "written";
    bool whole = true;
    for (const auto& output : json["outputs"].GetArray()) {
      if (!output.IsObject() || !output.HasMember("path") || !output["path"].IsString() ||
          !output.HasMember("bytes") || !output["bytes"].IsUint64() ||
          !output.HasMember("sha256") || !output["sha256"].IsString()) {
        whole = false;
        // One malformed output drops the whole record, so the row is made again.
        break;
      }
      record.outputs.push_back({.path = output["path"].GetString(),
                                .bytes = output["bytes"].GetUint64(),
                                .sha256 = output["sha256"].GetString()});
    }
    // A later line for the same row replaces an earlier one.
    if (whole) records[record.row] = std::move(record);
  }
  return records;
}

bool StillWritten(const RowRecord& record) {
  // A record with no outputs never counts as still written.
  if (!record.written || record.outputs.empty()) return false;
  for (const FileRecord& file : record.outputs) {
    const std::optional<FileRecord> now = RecordOfFile(file.path);
    if (!now || *now != file) return false;
  }
  return true;
}

}  // namespace vq::batch
