#include "app/batch/json_lines_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <set>
#include <string>

namespace vq::batch {
namespace {

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r") == std::string::npos;
}

// A cell's text: a number as it is written, so "007" stays a string and 1e3 stays 1e3.
std::string CellText(const rapidjson::Value& value, const std::string& key, int64_t line) {
  if (value.IsString()) return {value.GetString(), value.GetStringLength()};
  if (value.IsBool()) return value.GetBool() ? "true" : "false";
  if (value.IsNull()) return {};
  throw TableError(line, "the value of \"" + key +
                             "\" is an object or a list; a value is a string, a number or a "
                             "boolean");
}

}  // namespace

std::optional<TableRow> JsonLinesReader::Next() {
  std::string text;
  while (std::getline(in_, text)) {
    ++line_;
    if (line_ == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (IsBlank(text)) continue;
    rapidjson::Document object;
    // Numbers come as their text: a cell holds what the table wrote.
    object.Parse<rapidjson::kParseNumbersAsStringsFlag>(text.data(), text.size());
    if (object.HasParseError()) {
      throw TableError(
          line_, std::string("not JSON: ") + rapidjson::GetParseError_En(object.GetParseError()) +
                     " (at character " + std::to_string(object.GetErrorOffset() + 1) + ")");
    }
    if (!object.IsObject()) throw TableError(line_, "a line of the table is one JSON object");
    TableRow row{.number = ++rows_, .line = line_, .cells = {}};
    std::set<std::string> keys;
    // By index: clang takes the member iterators' != for ambiguous in C++20.
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) {
      const auto& member = object.MemberBegin()[i];
      std::string key(member.name.GetString(), member.name.GetStringLength());
      if (!keys.insert(key).second) {
        throw TableError(line_, "the key \"" + key + "\" is given twice");
      }
      std::string value = CellText(member.value, key, line_);
      row.cells.emplace_back(std::move(key), std::move(value));
    }
    return row;
  }
  return std::nullopt;
}

}  // namespace vq::batch
