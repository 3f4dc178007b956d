#include "page/embed_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>  // std::rename

#include "io/io_error.h"
#include "page/html_text.h"

namespace {

// Only the scheme and host are ours to choose; the paths are those the plug-in vendor used.
constexpr const char* kCabinetAddress = "https://download.example.com";
constexpr const char* kPluginPageAddress = "https://www.example.com";
constexpr const char* kCrLf = "\r\n";

/// The values the page inserts, already in page text.
struct PageValues {
  std::string movieId;
  std::string fileName;
  std::string width;
  std::string height;
  std::string loop;
};

/// Movie ID: the whole path without the extension that follows the last "/".
std::string MovieId(const std::string& movieFile) {
  const size_t slash = movieFile.rfind('/');
  const size_t dot = movieFile.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return movieFile;
  return movieFile.substr(0, dot);
}

std::string FileName(const std::string& movieFile) {
  const size_t slash = movieFile.rfind('/');
  return slash == std::string::npos ? movieFile : movieFile.substr(slash + 1);
}

/// The OBJECT and EMBED tags, one line each as the code block shows them.
std::string CodeBlock(const PageValues& v) {
  std::string s;
  s += R"(  <OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000")";
  s += kCrLf;
  s += R"(          codebase=")";
  s += kCabinetAddress;
  s += R"(/flash2/cabs/swflash.cab#version=4,0,0,0")";
  s += kCrLf;
  s += "          ID=" + v.movieId + " WIDTH=" + v.width + " HEIGHT=" + v.height + ">" + kCrLf;
  s += R"(          <PARAM NAME=movie VALUE=")" + v.fileName + R"(">)" + kCrLf;
  s += "          <PARAM NAME=quality VALUE=high>";
  s += kCrLf;
  s += "          <PARAM NAME=loop VALUE=" + v.loop + ">" + kCrLf;
  s += R"(          <EMBED src=")" + v.fileName + R"(" loop=)" + v.loop + " quality=high" + kCrLf;
  s += "           WIDTH=" + v.width + " HEIGHT=" + v.height +
       R"( TYPE="application/x-shockwave-flash")" + kCrLf;
  s += R"(           PLUGINSPAGE=")";
  s += kPluginPageAddress;
  s += R"(/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash">)";
  s += kCrLf;
  s += "          </EMBED>";
  s += kCrLf;
  s += "  </OBJECT>";
  s += kCrLf;
  return s;
}

/// The code block as text to copy: tags spelled with "&lt;" and "&gt;", breaks as "<br>" but
/// for the one after " quality=high", which stays a line break (the browser joins the two).
std::string VisibleCopy(const PageValues& v) {
  std::string s;
  s += "<br><Br><br>Here is the HTML needed to add this Flash to your web page.<br>";
  s += "Copy it and paste it in your web page and upload the .swf file.<br><br>";
  s += R"(  &lt;OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000"<br>)";
  s += R"(          codebase=")";
  s += kCabinetAddress;
  s += R"(/flash2/cabs/swflash.cab#version=4,0,0,0"<br>)";
  s += "          ID=" + v.movieId + " WIDTH=" + v.width + " HEIGHT=" + v.height + "&gt;<br>";
  s += R"(          &lt;PARAM NAME=movie VALUE=")" + v.fileName + R"("&gt;<br>)";
  s += "          &lt;PARAM NAME=quality VALUE=high&gt;<br>";
  s += "          &lt;PARAM NAME=loop VALUE=" + v.loop + "&gt;<br>";
  s +=
      R"(          &lt;EMBED src=")" + v.fileName + R"(" loop=)" + v.loop + " quality=high" + kCrLf;
  s += "           WIDTH=" + v.width + " HEIGHT=" + v.height +
       R"( TYPE="application/x-shockwave-flash"<br>)";
  s += R"(           PLUGINSPAGE=")";
  s += kPluginPageAddress;
  s += R"(/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash"&gt;<br>)";
  s += "          &lt;/EMBED&gt;<br>";
  s += "  &lt;/OBJECT&gt;<br>";
  return s;
}

/// Closes fd and removes the half-made file, keeping the errno of the step that failed.
[[noreturn]] void Abandon(int fd, const std::string& tempPath, int failedErrno) {
  if (fd >= 0) close(fd);
  unlink(tempPath.c_str());
  throw vq::IoError(failedErrno);
}

/// Creates a new file beside the page; its name is unique to this process and call.
int CreateTempFile(const std::string& pagePath, std::string& tempPath) {
  static std::atomic<unsigned> serial{0};
  const size_t slash = pagePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : pagePath.substr(0, slash + 1);
  for (;;) {
    tempPath = folder + ".temp.html." + std::to_string(getpid()) + "." +
               std::to_string(serial.fetch_add(1));
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

}  // namespace

std::string BuildEmbedHtml(const std::string& movieFile, int32_t width, int32_t height, bool loop) {
  const PageValues code{PageValue(MovieId(movieFile)), PageValue(FileName(movieFile)),
                        std::to_string(width), std::to_string(height), loop ? "true" : "false"};
  // The copy must show the code's own escapes as text, so it is escaped once more.
  PageValues copy = code;
  copy.movieId = HtmlEscape(code.movieId);
  copy.fileName = HtmlEscape(code.fileName);
  return CodeBlock(code) + VisibleCopy(copy);
}

std::string EmbedPagePath(const std::string& movieFile) {
  const size_t slash = movieFile.rfind('/');
  return (slash == std::string::npos ? "" : movieFile.substr(0, slash + 1)) + "temp.html";
}

void WriteEmbedPage(const std::string& movieFile, int32_t width, int32_t height, bool loop,
                    DesktopOpener& opener) {
  const std::string pagePath = EmbedPagePath(movieFile);
  const std::string page = std::string("<html>") + kCrLf +
                           BuildEmbedHtml(movieFile, width, height, loop) + kCrLf + "</html>" +
                           kCrLf;

  // The page is written under a temporary name and then renamed over temp.html, so a failure
  // leaves the earlier page as it was and never a partial one.
  std::string tempPath;
  const int fd = CreateTempFile(pagePath, tempPath);
  if (fd < 0) throw vq::IoError(errno);
  size_t written = 0;
  while (written < page.size()) {
    const ssize_t n = write(fd, page.data() + written, page.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Abandon(fd, tempPath, errno);
    }
    written += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) Abandon(fd, tempPath, errno);
  if (close(fd) != 0) Abandon(-1, tempPath, errno);
  if (std::rename(tempPath.c_str(), pagePath.c_str()) != 0) Abandon(-1, tempPath, errno);

  opener.Open(pagePath);
}
