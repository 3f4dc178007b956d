#include "page/embed_page.h"

#include "io/path_parts.h"
#include "io/replace_file.h"
#include "page/html_text.h"

namespace vq::page {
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

/// The OBJECT and EMBED tags, one line each as the code block shows them.
std::string CodeBlock(const PageValues& values) {
  std::string html;
  html += R"(  <OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000")";
  html += kCrLf;
  html += R"(          codebase=")";
  html += kCabinetAddress;
  html += R"(/flash2/cabs/swflash.cab#version=4,0,0,0")";
  html += kCrLf;
  html += "          ID=" + values.movieId + " WIDTH=" + values.width + " HEIGHT=" + values.height +
          ">" + kCrLf;
  html += R"(          <PARAM NAME=movie VALUE=")" + values.fileName + R"(">)" + kCrLf;
  html += "          <PARAM NAME=quality VALUE=high>";
  html += kCrLf;
  html += "          <PARAM NAME=loop VALUE=" + values.loop + ">" + kCrLf;
  html += R"(          <EMBED src=")" + values.fileName + R"(" loop=)" + values.loop +
          " quality=high" + kCrLf;
  html += "           WIDTH=" + values.width + " HEIGHT=" + values.height +
          R"( TYPE="application/x-shockwave-flash")" + kCrLf;
  html += R"(           PLUGINSPAGE=")";
  html += kPluginPageAddress;
  html += R"(/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash">)";
  html += kCrLf;
  html += "          </EMBED>";
  html += kCrLf;
  html += "  </OBJECT>";
  html += kCrLf;
  return html;
}

/// The code block as text to copy: tags spelled with "&lt;" and "&gt;", breaks as "<br>" but
/// for the one after " quality=high", which stays a line break (the browser joins the two).
std::string VisibleCopy(const PageValues& values) {
  std::string html;
  html += "<br><Br><br>Here is the HTML needed to add this Flash to your web page.<br>";
  html += "Copy it and paste it in your web page and upload the .swf file.<br><br>";
  html += R"(  &lt;OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000"<br>)";
  html += R"(          codebase=")";
  html += kCabinetAddress;
  html += R"(/flash2/cabs/swflash.cab#version=4,0,0,0"<br>)";
  html += "          ID=" + values.movieId + " WIDTH=" + values.width + " HEIGHT=" + values.height +
          "&gt;<br>";
  html += R"(          &lt;PARAM NAME=movie VALUE=")" + values.fileName + R"("&gt;<br>)";
  html += "          &lt;PARAM NAME=quality VALUE=high&gt;<br>";
  html += "          &lt;PARAM NAME=loop VALUE=" + values.loop + "&gt;<br>";
  html += R"(          &lt;EMBED src=")" + values.fileName + R"(" loop=)" + values.loop +
          " quality=high" + kCrLf;
  html += "           WIDTH=" + values.width + " HEIGHT=" + values.height +
          R"( TYPE="application/x-shockwave-flash"<br>)";
  html += R"(           PLUGINSPAGE=")";
  html += kPluginPageAddress;
  html += R"(/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash"&gt;<br>)";
  html += "          &lt;/EMBED&gt;<br>";
  html += "  &lt;/OBJECT&gt;<br>";
  return html;
}

}  // namespace

std::string BuildEmbedHtml(const std::string& movieFile, int32_t width, int32_t height, bool loop) {
  // The ID names the element; the folders the movie was saved in are nobody else's business.
  const std::string fileName = io::FileNamePart(movieFile);
  const std::string movieId = io::WithoutExtension(fileName);
  const std::string idText = PageValue(movieId);
  const std::string linkText = PageLink(fileName);
  const PageValues code{AttributeValue(movieId, idText), linkText, std::to_string(width),
                        std::to_string(height), loop ? "true" : "false"};
  // The copy must show the code's own escapes as text, so it is escaped once more.
  PageValues copy = code;
  copy.movieId = AttributeValue(movieId, HtmlEscape(idText));
  copy.fileName = HtmlEscape(linkText);
  return CodeBlock(code) + VisibleCopy(copy);
}

std::string EmbedPagePath(const std::string& movieFile) {
  return io::FolderPart(movieFile) + "temp.html";
}

void WriteEmbedPage(const std::string& movieFile, int32_t width, int32_t height, bool loop,
                    DesktopOpener& opener) {
  const std::string pagePath = EmbedPagePath(movieFile);
  io::ReplaceFile(pagePath, std::string("<html>") + kCrLf +
                                BuildEmbedHtml(movieFile, width, height, loop) + kCrLf + "</html>" +
                                kCrLf);
  opener.Open(pagePath);
}

}  // namespace vq::page
