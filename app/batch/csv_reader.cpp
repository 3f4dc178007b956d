/*
 * Reads a CSV table byte by byte from the stream's buffer. The constructor drops a byte-order
 * mark, reads the header into columns_ and checks it. Next then yields one TableRow per record,
 * pairing each field with its column. Bytes read while matching the byte-order mark are held in
 * pending_ and handed out first by Get and Peek, and line_ tracks the source line for error
 * messages.
 */
#include "app/batch/csv_reader.h"

#include <set>

namespace vq::batch {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();
const std::string kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(*in.rdbuf()) {
  for (const char mark : kByteOrderMark) {
    // A partial mark, such as the mark's first byte alone, is kept in pending_ and read back as
    // data.
    if (in_.sgetc() != static_cast<unsigned char>(mark)) break;
    pending_ += static_cast<char>(in_.sbumpc());
  }
  if (pending_ == kByteOrderMark) pending_.clear();
  int64_t headerLine = line_;
  // Blank lines before the header are passed over; headerLine follows them so the duplicate-column
  // error names the header's own line.
  while (ReadRecord(columns_)) {
    if (columns_ != std::vector<std::string>{""}) break;
    headerLine = line_;
  }
  if (columns_.empty() || columns_ == std::vector<std::string>{""}) {
    throw TableError("the table has no header row naming its columns");
  }
  std::set<std::string> seen;
  for (const std::string& column : columns_) {
    if (!seen.insert(column).second) {
      throw TableError(headerLine, "the column \"" + column + "\" is named twice in the header");
    }
  }
}

int CsvReader::Get() {
  if (pending_.empty()) return in_.sbumpc();
  const auto byte = static_cast<unsigned char>(pending_.front());
  pending_.erase(0, 1);
  return byte;
}

int CsvReader::Peek() {
  if (pending_.empty()) return in_.sgetc();
  return static_cast<unsigned char>(pending_.front());
}

bool CsvReader::ReadRecord(std::vector<std::string>& fields) {
  fields.clear();
  // Signals the end only before any byte of a record, so a final line ending in a newline adds no
  // empty record.
  if (Peek() == kEnd) return false;
  std::string field;
  bool atStart = true;  // nothing of the field read yet
  bool quoted = false;  // inside a quoted field
  bool closed = false;  // a quoted field's closing quote read
  const int64_t firstLine = line_;
  for (;;) {
    const int c = Get();
    if (quoted) {
      if (c == kEnd) throw TableError(firstLine, "a quoted field is never closed");
      if (c == '"' && Peek() == '"') {
        Get();
        field += '"';
      } else if (c == '"') {
        quoted = false;
        closed = true;
      } else {
        // Line breaks inside quotes are part of the field but still advance line_.
        if (c == '\n') ++line_;
        field += static_cast<char>(c);
      }
      continue;
    }
    // A lone CR ends a record just as LF does, and CR LF is taken as a single line end.
    if (c == ',' || c == '\n' || c == '\r' || c == kEnd) {
      fields.push_back(std::move(field));
      field.clear();
      atStart = true;
      closed = false;
      if (c == ',') continue;
      if (c == '\r' && Peek() == '\n') Get();
      if (c != kEnd) ++line_;
      return true;
    }
    // For example "ab"c, where text follows a closing quote.
    if (closed) {
      throw TableError(line_, "text after the closing quote of a quoted field");
    }
    if (c == '"') {
      if (!atStart) {
        throw TableError(line_,
                         "a quote inside a field that does not start with one; quote the "
                         "whole field and double the quotes inside it");
      }
      quoted = true;
      atStart = false;
      continue;
    }
    atStart = false;
    field += static_cast<char>(c);
  }
}

std::optional<TableRow> CsvReader::Next() {
  std::vector<std::string> fields;
  for (;;) {
    const int64_t line = line_;
    if (!ReadRecord(fields)) return std::nullopt;
    if (fields == std::vector<std::string>{""}) continue;  // a blank line
    if (fields.size() != columns_.size()) {
      throw TableError(line, std::to_string(fields.size()) +
                                 (fields.size() == 1 ? " field" : " fields") +
                                 ", but the header has " + std::to_string(columns_.size()));
    }
    // Rows are numbered from 1 among data rows only; line is the record's first line.
    TableRow row{.number = ++rows_, .line = line, .cells = {}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      row.cells.emplace_back(columns_[i], std::move(fields[i]));
    }
    return row;
  }
}

}  // namespace vq::batch
