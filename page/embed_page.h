#pragma once
// The embed page: "temp.html" beside the movie, which plays the movie and shows, as text to
// copy, the HTML that embeds it in another page.

#include <cstdint>
#include <string>

#include "page/desktop_opener.h"

namespace vq::page {

/// The page body: the OBJECT/EMBED code for the movie, then its visible copy. Lines end in
/// CR LF; the break after the last line is not included. The movie ID, the file name without
/// its folder and extension, is escaped as PageValue does, and quoted where the name needs it
/// (AttributeValue); the file name, a link, is written as PageLink does. Both are escaped once
/// more in the visible copy, so that the browser shows the code.
std::string BuildEmbedHtml(const std::string& movieFile, int32_t width, int32_t height, bool loop);

/// "temp.html" in the movie's folder: everything up to and including the last "/", if any.
std::string EmbedPagePath(const std::string& movieFile);

/// Writes the page to EmbedPagePath(movieFile) as io::ReplaceFile does, then hands it to the
/// opener. A failed file step throws io::IoError with the run-time's message; then the page
/// that stood there before is untouched, no partial page is left and nothing is opened.
void WriteEmbedPage(const std::string& movieFile, int32_t width, int32_t height, bool loop,
                    DesktopOpener& opener);

}  // namespace vq::page
