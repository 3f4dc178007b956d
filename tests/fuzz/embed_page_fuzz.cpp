// Any movie name in the embed page: the page keeps its own tags, lines and attributes, and
// the links name the movie file and nothing else.
#include "page/embed_page.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

void Fail(const char* what, const std::string& name) {
  std::fprintf(stderr, "%s, for the name \"%s\"\n", what, name.c_str());
  std::abort();
}

size_t Count(const std::string& text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

// The value of the first attribute `start` opens, up to its closing quote.
std::string QuotedValue(const std::string& body, const std::string& start) {
  const size_t from = body.find(start) + start.size();
  return body.substr(from, body.find('"', from) - from);
}

// An attribute value as the browser reads it: the page's character references decoded once
// (a character beyond ASCII stands as "~", which means nothing in an address).
std::string Decoded(const std::string& value) {
  static const std::pair<const char*, char> kNamed[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  std::string out;
  for (size_t at = 0; at < value.size();) {
    bool named = false;
    for (const auto& [reference, character] : kNamed) {
      if (value.compare(at, std::strlen(reference), reference) == 0) {
        out += character;
        at += std::strlen(reference);
        named = true;
        break;
      }
    }
    if (named) continue;
    if (value.compare(at, 2, "&#") == 0 && value.find(';', at) != std::string::npos) {
      const size_t end = value.find(';', at);
      const unsigned long code = std::strtoul(value.c_str() + at + 2, nullptr, 10);
      out += code < 0x80 ? static_cast<char>(code) : '~';
      at = end + 1;
      continue;
    }
    out += value[at++];
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool loop = data.ConsumeBool();
  const std::string name = data.ConsumeRemainingBytesAsString();
  const std::string plain = vq::page::BuildEmbedHtml("/movies/hello.swf", 300, 150, loop);
  const std::string body = vq::page::BuildEmbedHtml(name, 300, 150, loop);

  for (char c : {'<', '>', '\r', '\n'}) {
    if (Count(body, c) != Count(plain, c)) Fail("the name added markup or a line", name);
  }
  const size_t quotes = Count(body, '"') - Count(plain, '"');
  if (quotes != 0 && quotes != 4) Fail("the name added quotes", name);

  // The movie ID: quoted, or free of what would end an unquoted value.
  const size_t id = body.find("ID=") + 3;
  if (body[id] != '"') {
    const std::string value = body.substr(id, body.find(" WIDTH=", id) - id);
    const bool ends = value.empty() || std::any_of(value.begin(), value.end(), [](char c) {
                        return IsBlank(c) || c == '\'' || c == '=' || c == '`';
                      });
    if (ends) Fail("an unquoted ID ends early", name);
  }

  // Both links hold the same text, which a browser takes for a file name in the movie's
  // folder: no fragment, query, separator or control, no blank at the ends, no scheme.
  const std::string link = Decoded(QuotedValue(body, "<EMBED src=\""));
  if (link != Decoded(QuotedValue(body, "<PARAM NAME=movie VALUE=\""))) {
    Fail("the two links differ", name);
  }
  for (size_t at = 0; at < link.size(); ++at) {
    const auto c = static_cast<unsigned char>(link[at]);
    if (c == '#' || c == '?' || c == '\\' || c < 0x20 || c == 0x7f) {
      Fail("the link holds a character a browser reads as part of the address", name);
    }
  }
  if (!link.empty() && (link.front() == ' ' || link.back() == ' ')) {
    Fail("the link has a blank at an end", name);
  }
  const size_t colon = link.find(':');
  if (colon != std::string::npos && std::isalpha(static_cast<unsigned char>(link[0])) &&
      std::all_of(link.begin(), link.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      })) {
    Fail("the link reads as an address with a scheme", name);
  }
  return 0;
}
