#include "page/embed_page.h"

#include "io/path_parts.h"
#include "io/replace_file.h"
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

}  // namespace

std::string BuildEmbedHtml(const std::string& movieFile, int32_t width, int32_t height, bool loop) {
  // The ID names the element; the folders the movie was saved in are nobody else's business.
  const std::string fileName = vq::FileNamePart(movieFile);
  const std::string movieId = vq::WithoutExtension(fileName);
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
  return vq::FolderPart(movieFile) + "temp.html";
}

void WriteEmbedPage(const std::string& movieFile, int32_t width, int32_t height, bool loop,
                    DesktopOpener& opener) {
  const std::string pagePath = EmbedPagePath(movieFile);
  vq::ReplaceFile(pagePath, std::string("<html>") + kCrLf +
                                BuildEmbedHtml(movieFile, width, height, loop) + kCrLf + "</html>" +
                                kCrLf);
  opener.Open(pagePath);
}
