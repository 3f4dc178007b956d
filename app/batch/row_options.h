#pragma once
// A row of the table as make's options: its cells and the command line's options turned into
// make's argument list and read by make's own definitions.

#include "app/batch/table.h"
#include "app/make_options.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::batch {

/// The command line or the table cannot be used at all: exit status 2, nothing written.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// make's options by long name ("output" for -o), each with its values in order; a flag that
/// is set holds "true".
using OptionValues = std::map<std::string, std::vector<std::string>>;

/// The option a column names: make's long option names, and "o" for "output"; none for a
/// column that names no option of make.
std::optional<std::string> OptionOfColumn(const std::string& column);

/// Why a table with these columns cannot be read, or "" when it can: a column that names no
/// option of make.
std::string ColumnRefusal(const std::vector<std::string>& columns);

/// make's options given on batch's command line, read by make's definitions: an unknown
/// option, one without its value or a value make refuses throws UsageError.
OptionValues ReadCommonOptions(const std::vector<std::string>& args);

/// make's argument list for a row: the common options, where the row's own non-empty value
/// replaces them, with {row} and {COLUMN} in the names of the files filled in. Throws
/// std::runtime_error, the row's failure, when the row cannot be made so.
std::vector<std::string> RowArguments(const OptionValues& common, const TableRow& row);

/// Reads make's argument list as make does. A refusal throws std::runtime_error with make's
/// message.
app::MakeOptions ReadMakeOptions(const std::vector<std::string>& args);

/// A cell made safe as part of a file name: "/" and control characters become "_", and "."
/// or ".." become "_" or "__", so that a name stays within its folder.
std::string SafeNamePart(std::string value);

}  // namespace vq::batch
