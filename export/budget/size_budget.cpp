#include "export/budget/size_budget.h"

#include "export/budget/scratch_file.h"
#include "io/io_error.h"
#include "io/replace_file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace vq::exports::budget {
namespace {

// Until two sizes show how fast a format's files shrink, each level is taken to cut the file
// by about a sixth, as the levels of VP9, H.264, APNG and lossy WebP do for a sticker
// (docs/performance.md): the first guess then most often lands on the level that fits or the
// one above it, and one more try ends the search.
const double kAssumedFallPerLevel = std::log(1.18);

// Known sizes by level, the highest level known over the cap, the lowest known to fit.
struct Tries {
  std::map<int, std::uint64_t> sizes;
  int over = -1;
  std::optional<int> fit;
};

// The next level to try, between the two known bounds: where the line of log size against
// level, through the nearest sizes known on each side of the cap (or the two nearest over it
// while none fits), first reaches the cap; from one size alone, the level the assumed fall
// comes nearest the cap at.
int NextLevel(const Tries& tries, int last, std::uint64_t cap) {
  const int low = tries.over + 1, high = tries.fit ? *tries.fit - 1 : last;
  const double atOver = std::log(static_cast<double>(tries.sizes.at(tries.over)));
  const double toCap = atOver - std::log(static_cast<double>(cap));
  if (tries.sizes.size() == 1) {
    const double steps = std::round(toCap / kAssumedFallPerLevel);
    return std::clamp(tries.over + static_cast<int>(std::min(steps, 1e6)), low, high);
  }
  double fall = 0;
  if (tries.fit) {
    fall = (atOver - std::log(static_cast<double>(tries.sizes.at(*tries.fit)))) /
           (*tries.fit - tries.over);
  } else {
    const auto before = std::prev(tries.sizes.find(tries.over));
    fall = (std::log(static_cast<double>(before->second)) - atOver) / (tries.over - before->first);
  }
  // Sizes that did not fall tell nothing of the slope: halve the range.
  if (!(fall > 0)) return low + (high - low) / 2;
  const double steps = std::ceil(toCap / fall);
  return std::clamp(tries.over + static_cast<int>(std::min(steps, 1e6)), low, high);
}

// A file descriptor closed when it goes.
struct OpenFile {
  explicit OpenFile(const std::string& path, int flags) : fd(open(path.c_str(), flags)) {
    if (fd < 0) throw io::IoError(errno);
  }
  ~OpenFile() { close(fd); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
};

// The file at from, copied into the file at to.
void CopyFile(const std::string& from, const std::string& to) {
  const OpenFile in(from, O_RDONLY | O_CLOEXEC);
  const OpenFile out(to, O_WRONLY | O_TRUNC | O_CLOEXEC);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(in.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw io::IoError(errno);
    if (got == 0) return;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out.fd, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) throw io::IoError(errno);
      done += put;
    }
  }
}

}  // namespace

CapNotMet::CapNotMet(std::uint64_t smallest, std::uint64_t cap)
    : std::runtime_error("the smallest file reached is " + GroupedDigits(smallest) +
                         " bytes, over the cap of " + GroupedDigits(cap)),
      smallest_(smallest) {}

BudgetChoice WriteUnderCap(const ExportFormat& format, const model::Movie& movie,
                           const ExportOptions& options, const std::string& path,
                           const ExportProgress& progress) {
  if (!options.maxBytes) throw std::invalid_argument("no size cap to write under");
  if (format.qualityLevels <= 0) {
    throw std::invalid_argument(std::string(format.description) + " takes no size cap");
  }
  const std::uint64_t cap = *options.maxBytes;
  const int last = format.qualityLevels - 1;
  auto best = std::make_unique<ScratchFile>(path);
  auto trying = std::make_unique<ScratchFile>(path);
  Tries tries;
  ExportOptions atLevel = options;
  const auto attempt = [&](int level) {
    atLevel.qualityLevel = level;
    format.write(movie, atLevel, trying->path(), progress);
    const std::uint64_t bytes = std::filesystem::file_size(trying->path());
    tries.sizes[level] = bytes;
    if (bytes > cap) {
      tries.over = level;
      return;
    }
    tries.fit = level;
    std::swap(best, trying);
  };
  attempt(0);
  while (!tries.fit || *tries.fit > tries.over + 1) {
    if (!tries.fit && tries.over == last) {
      std::uint64_t smallest = tries.sizes.begin()->second;
      for (const auto& [level, bytes] : tries.sizes) smallest = std::min(smallest, bytes);
      throw CapNotMet(smallest, cap);
    }
    attempt(NextLevel(tries, last, cap));
  }
  io::ReplaceFileFromStream(path,
                            [&](const std::string& scratch) { CopyFile(best->path(), scratch); });
  BudgetChoice choice{*tries.fit, tries.sizes.at(*tries.fit), static_cast<int>(tries.sizes.size()),
                      std::nullopt};
  if (format.similarity) {
    atLevel.qualityLevel = choice.level;
    choice.ssim = format.similarity(movie, atLevel, path);
  }
  return choice;
}

std::string GroupedDigits(std::uint64_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

}  // namespace vq::exports::budget
