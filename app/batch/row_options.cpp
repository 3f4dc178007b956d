/*
 * Turns batch's command line and each table row into make's argument list, checked by make's own
 * CLI11 definitions. MakeDefinitions builds a fresh parser whenever one is needed, and FlagsByName
 * reads one such parser once to learn every long option name and whether it is a flag.
 * ColumnRefusal checks a table's header against those names, and ReadCommonOptions reads the
 * shared options into OptionValues, trying each value alone. RowArguments lays a row's cells over
 * those options and fills in the output names, and ReadMakeOptions parses the resulting list into
 * make's options.
 */
#include "app/batch/row_options.h"

#include "app/make_definitions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <set>
#include <string_view>

namespace vq::batch {
namespace {

/// The options that name a file or folder a row writes: their values take {row} and {COLUMN},
/// and an empty one writes nothing rather than being refused.
const std::set<std::string> kOutputOptions = {"output", "export", "frames", "trace"};

/// make's options as its definitions make them.
struct MakeDefinitions {
  app::MakeOptions options;
  CLI::App app;
  // Each instance gets its own parser and option storage, so one parse leaves no values behind for
  // the next.
  MakeDefinitions() { app::DefineMakeOptions(app, options); }
};

/// The long names of make's options, and whether each is a flag.
const std::map<std::string, bool>& FlagsByName() {
  // Built once, on the first call, from a throwaway parser; a function-local static is initialized
  // only once, even when several threads reach it.
  static const std::map<std::string, bool> names = [] {
    std::map<std::string, bool> flags;
    MakeDefinitions make;
    for (const CLI::Option* option : make.app.get_options()) {
      for (const std::string& name : option->get_lnames()) {
        // An option that takes no values (expected max 0) is a flag. Every long name of an option
        // maps to it, aliases included, and help is left out, so it can be neither a column nor a
        // common option.
        if (name != "help") flags[name] = option->get_expected_max() == 0;
      }
    }
    return flags;
  }();
  return names;
}

// at throws std::out_of_range for a name make lacks; every caller here passes a name that
// OptionOfColumn accepted.
bool IsFlag(const std::string& option) { return FlagsByName().at(option); }

/// Reads args (in their order) into make's options; make's refusal throws CLI11's error.
void Parse(MakeDefinitions& make, const std::vector<std::string>& args) {
  // CLI11's vector overload takes arguments last-first and consumes them from the back, so the
  // list is reversed to keep args' order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
  make.app.parse(reversed);
}

/// A flag's cell: true, false, 1, 0 (case ignored).
bool FlagValue(const std::string& column, const std::string& value) {
  const std::string lower = CLI::detail::to_lower(value);
  if (lower == "true" || lower == "1") return true;
  if (lower == "false" || lower == "0") return false;
  throw std::runtime_error("\"" + column + "\" is a flag: true, false, 1, 0 or empty, not \"" +
                           value + "\"");
}

/// The values of an option as given, in make's argument list.
void Append(std::vector<std::string>& args, const std::string& option,
            const std::vector<std::string>& values) {
  // A flag is written bare; callers keep a flag only when it is set, so its value need not be
  // passed on.
  if (IsFlag(option)) {
    args.push_back("--" + option);
    return;
  }
  // "--name=value": a value that starts with "-" is still the option's value.
  for (const std::string& value : values) args.push_back("--" + option + "=" + value);
}

/// name with {row} and {COLUMN} replaced by the row's number and its values.
std::string FilledName(const std::string& name, const OptionValues& values, int64_t row) {
  std::string filled;
  std::size_t at = 0;
  // Scans left to right, replacing each brace pair and copying the text between pairs. Example:
  // "out/{row}-{text}.swf" for row 3, whose text is "a/b", gives "out/3-a_b.swf". A "{" with no
  // "}" after it ends the scan, and the rest is copied as it stands.
  for (;;) {
    const std::size_t open = name.find('{', at);
    const std::size_t close = open == std::string::npos ? open : name.find('}', open);
    if (close == std::string::npos) return filled + name.substr(at);
    filled += name.substr(at, open - at);
    const std::string column = name.substr(open + 1, close - open - 1);
    at = close + 1;
    if (column == "row") {
      filled += std::to_string(row);
      continue;
    }
    // The text between the braces is taken as a column name; {o} reaches output through
    // OptionOfColumn.
    const std::optional<std::string> option = OptionOfColumn(column);
    if (!option) {
      throw std::runtime_error("\"" + name + "\" names {" + column +
                               "}, which is no column; use {row} or a column's name");
    }
    // values holds the common values merged with the row's, so the row's own cell is what fills
    // the name; only the option's first value is used.
    const auto value = values.find(*option);
    if (value == values.end() || value->second.front().empty()) {
      throw std::runtime_error("\"" + name + "\" names {" + column +
                               "}, which has no value in this row");
    }
    // Cleaned so that a value can neither add folders nor climb out of the name's folder.
    filled += SafeNamePart(value->second.front());
  }
}

}  // namespace

std::optional<std::string> OptionOfColumn(const std::string& column) {
  // Only "o" is renamed. Any other column must already be one of make's long names, which also
  // lets "--o" resolve to output; ReadCommonOptions undoes that.
  const std::string name = column == "o" ? "output" : column;
  if (!FlagsByName().contains(name)) return std::nullopt;
  return name;
}

std::string ColumnRefusal(const std::vector<std::string>& columns) {
  // Reports only the first column that names no option.
  for (const std::string& column : columns) {
    if (!OptionOfColumn(column)) {
      return "unknown column \"" + column +
             "\"; a column is one of make's options by its long name (text, effect, size, "
             "...), or o";
    }
  }
  return {};
}

OptionValues ReadCommonOptions(const std::vector<std::string>& args) {
  OptionValues options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Splits "--name=value" at the first "=". With no "=", the whole argument is the name, and the
    // value comes from the next argument unless the option is a flag.
    const std::size_t equals = arg.find('=');
    const std::string given = arg.substr(0, equals);
    std::optional<std::string> option;
    if (given == "-o") {
      option = "output";
    } else if (given.starts_with("--")) {
      option = OptionOfColumn(given.substr(2));
      // Only the short spelling -o stands for output; "--o" passes OptionOfColumn but is refused
      // here.
      if (option == "output" && given == "--o") option.reset();
    }
    if (!option) throw UsageError("unknown option \"" + arg + "\"");
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (IsFlag(*option)) {
      value = "true";
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw UsageError(given + " needs a value");
    }
    if (IsFlag(*option)) {
      try {
        // A flag given as false is left out, as if it were never given: "--F=0" adds nothing,
        // while "--F" or "--F=true" records "true".
        if (!FlagValue(given, value)) continue;
      } catch (const std::runtime_error& error) {
        throw UsageError(error.what());
      }
    }
    // make's own checks of the value; what needs other options is checked row by row.
    std::vector<std::string> alone;
    Append(alone, *option, {value});
    // Each value is parsed alone by a fresh parser. A missing required option, or another option
    // this one requires, is expected at this point and passed over. Those two are caught before
    // ParseError, their base, so they are not reported.
    try {
      MakeDefinitions make;
      Parse(make, alone);
    } catch (const CLI::RequiredError&) {
      // the outputs may come from the table
    } catch (const CLI::RequiresError&) {
    } catch (const CLI::ParseError& error) {
      throw UsageError(error.what());
    }
    // A repeated option keeps every value, in the order given.
    options[*option].push_back(value);
  }
  return options;
}

std::vector<std::string> RowArguments(const OptionValues& common, const TableRow& row) {
  OptionValues values = common;
  for (const auto& [column, cell] : row.cells) {
    // The dereference needs every column to name an option, which ColumnRefusal checks for the
    // header.
    const std::string option = *OptionOfColumn(column);
    if (cell.empty()) {
      // An empty cell keeps the command line's value. It is refused only for a value option the
      // command line leaves out; a flag stays unset and an output option writes nothing.
      if (!common.contains(option) && !IsFlag(option) && !kOutputOptions.contains(option)) {
        throw std::runtime_error("the column \"" + column +
                                 "\" has no value, and the command line gives it none");
      }
      continue;
    }
    if (IsFlag(option)) {
      // A false flag cell removes a flag that the command line set.
      if (FlagValue(column, cell)) {
        values[option] = {"true"};
      } else {
        values.erase(option);
      }
    } else if (option == "export") {
      std::vector<std::string> files;
      std::string_view rest = cell;
      // export's cell lists files separated by ";", with empty parts dropped: "a.gif;;b.png" gives
      // two files. The min keeps remove_prefix within rest when the last part has no ";" after it.
      while (!rest.empty()) {
        const std::string_view part = rest.substr(0, rest.find(';'));
        if (!part.empty()) files.emplace_back(part);
        rest.remove_prefix(std::min(rest.size(), part.size() + 1));
      }
      values[option] = files;
    } else {
      values[option] = {cell};
    }
  }
  std::vector<std::string> args;
  // The map is walked in option-name order, so the arguments come out sorted by option name, with
  // each option's values in their own order.
  for (const auto& [option, given] : values) {
    if (given.empty()) continue;
    std::vector<std::string> filled = given;
    if (kOutputOptions.contains(option)) {
      // Names are filled only after every cell is merged, so {COLUMN} sees this row's value rather
      // than the common one.
      for (std::string& name : filled) name = FilledName(name, values, row.number);
    }
    Append(args, option, filled);
  }
  return args;
}

app::MakeOptions ReadMakeOptions(const std::vector<std::string>& args) {
  MakeDefinitions make;
  // Uses a fresh parser on each call; CLI11's ParseError becomes std::runtime_error with the same
  // message.
  try {
    Parse(make, args);
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(error.what());
  }
  return make.options;
}

std::string SafeNamePart(std::string value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    // "/", the C0 controls (NUL included) and DEL each become one "_".
    if (byte == '/' || byte < 0x20 || byte == 0x7F) {
      value[i] = '_';
    } else if (byte == 0xC2 && i + 1 < value.size() &&
               static_cast<unsigned char>(value[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(value[i + 1]) <= 0x9F) {
      // UTF-8 writes U+0080 to U+009F as 0xC2 followed by 0x80 to 0x9F. Both bytes become one "_",
      // and the loop resumes at the byte after them, so "a\xC2\x85b" gives "a_b".
      value.replace(i, 2, "_");  // a C1 control character
    }
  }
  // Only a whole value of "." or ".." is changed; "a..b" stays as it is.
  if (value == ".") return "_";
  if (value == "..") return "__";
  return value;
}

}  // namespace vq::batch
